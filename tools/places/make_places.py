#!/usr/bin/env python3
"""Writes src/places/places.tsv: the program's built-in list of places.

Cities with coordinates come from the time-zone database (zone.tab and iso3166.tab, both in the
public domain); capitals.tsv and cities.tsv, ours, add the capitals and large cities it lacks.

Each place also gets its name and its country's name in every language of LANGUAGES, read from
Debian's packages, never typed here:
- a city: the exemplar city of its time zone in CLDR (unicode-cldr-core), where the zone's
  English exemplar city is the place itself; otherwise, and as a second name, the city's name in
  GNOME's weather locations (libgweather-4-common), in the entry for the same country;
- a country: its territory name in CLDR, and as further names its short and variant names there
  and its names in iso-codes (iso_3166-1).

    tools/places/make_places.py [ZONEINFO_DIR] > src/places/places.tsv
"""
import gettext
import json
import os
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))

# Zones whose principal location is a small settlement, a research station or an island with
# no town of note: left out.
SKIP_PREFIXES = ("Antarctica/", "America/North_Dakota/")
SKIP = {
    "America/Indiana/Vincennes", "America/Indiana/Winamac", "America/Indiana/Marengo",
    "America/Indiana/Petersburg", "America/Indiana/Vevay", "America/Indiana/Tell_City",
    "America/Indiana/Knox", "America/Kentucky/Monticello", "America/Menominee",
    "America/Metlakatla", "America/Yakutat", "America/Glace_Bay", "America/Blanc-Sablon",
    "America/Atikokan", "America/Creston", "America/Fort_Nelson", "America/Swift_Current",
    "America/Dawson_Creek", "America/Resolute", "America/Rankin_Inlet", "America/Cambridge_Bay",
    "America/Ojinaga", "America/Bahia_Banderas", "America/Eirunepe", "America/Araguaina",
    "America/Danmarkshavn", "America/Thule", "Asia/Khandyga", "Asia/Ust-Nera",
    "Asia/Srednekolymsk", "Australia/Eucla", "Australia/Lindeman", "Europe/Busingen",
    "Pacific/Kanton", "Pacific/Midway", "Pacific/Wake",
}

# The city a zone's principal location is, where the zone is named after something else or its
# name lacks the city's accents.
NAMES = {
    "America/Sao_Paulo": "São Paulo", "America/New_York": "New York",
    "Europe/Zurich": "Zürich", "Atlantic/Reykjavik": "Reykjavík", "America/Bogota": "Bogotá",
    "America/Asuncion": "Asunción", "America/Belem": "Belém", "America/Maceio": "Maceió",
    "America/Cuiaba": "Cuiabá", "America/Santarem": "Santarém",
    "America/Argentina/Cordoba": "Córdoba", "America/Argentina/Tucuman": "San Miguel de Tucumán",
    "America/Argentina/Jujuy": "San Salvador de Jujuy",
    "America/Argentina/Catamarca": "San Fernando del Valle de Catamarca",
    "America/Merida": "Mérida", "America/Ciudad_Juarez": "Ciudad Juárez",
    "America/St_Johns": "St. John's", "America/Antigua": "St. John's",
    "America/Bahia": "Salvador", "America/Noronha": "Fernando de Noronha",
    "America/St_Barthelemy": "Gustavia", "America/Dominica": "Roseau",
    "America/Grenada": "St. George's", "America/St_Lucia": "Castries",
    "America/St_Vincent": "Kingstown", "America/St_Kitts": "Basseterre",
    "America/Montserrat": "Plymouth", "America/Guadeloupe": "Pointe-à-Pitre",
    "America/Martinique": "Fort-de-France", "America/Cayman": "George Town",
    "America/Aruba": "Oranjestad", "America/Anguilla": "The Valley",
    "America/Tortola": "Road Town", "America/St_Thomas": "Charlotte Amalie",
    "America/Puerto_Rico": "San Juan", "America/Grand_Turk": "Cockburn Town",
    "America/Lower_Princes": "Lower Prince's Quarter", "America/Curacao": "Willemstad",
    "Atlantic/Bermuda": "Hamilton", "America/Guyana": "Georgetown",
    "America/Costa_Rica": "San José", "America/El_Salvador": "San Salvador",
    "America/Guatemala": "Guatemala City", "America/Jamaica": "Kingston",
    "America/Panama": "Panama City", "America/Belize": "Belize City",
    "America/Barbados": "Bridgetown", "America/Nuuk": "Nuuk",
    "America/Scoresbysund": "Ittoqqortoormiit", "America/Miquelon": "Miquelon",
    "Atlantic/Cape_Verde": "Praia", "Atlantic/Canary": "Las Palmas",
    "Atlantic/Madeira": "Funchal", "Atlantic/Azores": "Ponta Delgada",
    "Atlantic/Faroe": "Tórshavn", "Atlantic/South_Georgia": "Grytviken",
    "Atlantic/St_Helena": "Jamestown", "Arctic/Longyearbyen": "Longyearbyen",
    "Asia/Bahrain": "Manama", "Asia/Kuwait": "Kuwait City", "Asia/Qatar": "Doha",
    "Asia/Brunei": "Bandar Seri Begawan", "Asia/Ho_Chi_Minh": "Ho Chi Minh City",
    "Asia/Macau": "Macau", "Indian/Mahe": "Victoria", "Indian/Mauritius": "Port Louis",
    "Indian/Maldives": "Malé", "Indian/Comoro": "Moroni", "Indian/Mayotte": "Mamoudzou",
    "Indian/Reunion": "Saint-Denis", "Indian/Kerguelen": "Port-aux-Français",
    "Indian/Chagos": "Diego Garcia", "Indian/Christmas": "Flying Fish Cove",
    "Indian/Cocos": "West Island", "Pacific/Fiji": "Suva", "Pacific/Guadalcanal": "Honiara",
    "Pacific/Efate": "Port Vila", "Pacific/Tarawa": "South Tarawa",
    "Pacific/Tahiti": "Papeete", "Pacific/Noumea": "Nouméa",
    "Pacific/Tongatapu": "Nukuʻalofa", "Pacific/Palau": "Koror", "Pacific/Guam": "Hagåtña",
    "Pacific/Rarotonga": "Avarua", "Pacific/Niue": "Alofi", "Pacific/Nauru": "Yaren",
    "Pacific/Pohnpei": "Kolonia", "Pacific/Chuuk": "Weno", "Pacific/Kosrae": "Tofol",
    "Pacific/Norfolk": "Kingston", "Pacific/Pitcairn": "Adamstown",
    "Pacific/Fakaofo": "Fakaofo", "Pacific/Wallis": "Mata-Utu",
    "Pacific/Marquesas": "Taiohae", "Pacific/Gambier": "Rikitea",
    "Pacific/Galapagos": "Puerto Baquerizo Moreno", "Pacific/Easter": "Hanga Roa",
    "Pacific/Bougainville": "Arawa", "Pacific/Chatham": "Waitangi",
    "Pacific/Kwajalein": "Kwajalein", "Pacific/Kiritimati": "Kiritimati",
    "Africa/Sao_Tome": "São Tomé", "Africa/Ndjamena": "N'Djamena", "Africa/Lome": "Lomé",
    "Africa/El_Aaiun": "Laayoune", "Europe/Chisinau": "Chișinău", "Europe/Tirane": "Tirana",
    "Europe/Andorra": "Andorra la Vella", "Europe/Vatican": "Vatican City",
    "Europe/Isle_of_Man": "Douglas", "Europe/Jersey": "Saint Helier",
    "Europe/Guernsey": "Saint Peter Port", "Europe/Kirov": "Kirov",
    "Antarctica/Macquarie": "Macquarie Island", "Europe/Malta": "Valletta",
    "Asia/Kamchatka": "Petropavlovsk-Kamchatsky", "Asia/Sakhalin": "Yuzhno-Sakhalinsk",
    "America/Mazatlan": "Mazatlán", "America/Cancun": "Cancún",
}

COUNTRIES = {
    "GB": "United Kingdom", "KR": "South Korea", "KP": "North Korea",
    "CD": "Democratic Republic of the Congo", "CG": "Republic of the Congo",
    "MM": "Myanmar", "AS": "American Samoa", "WS": "Samoa", "SZ": "Eswatini",
    "CF": "Central African Republic", "XK": "Kosovo", "TC": "Turks & Caicos Islands",
    "VG": "British Virgin Islands", "VI": "US Virgin Islands", "MF": "St Martin",
    "SX": "Sint Maarten", "BQ": "Caribbean Netherlands", "TF": "French Southern Territories",
    "UM": "US Minor Outlying Islands", "BL": "St Barthélemy", "MO": "Macau",
}


LANGUAGES = ("de", "es")
CLDR = "/usr/share/unicode/cldr/common"
ISO_CODES = "/usr/share/iso-codes/json/iso_3166-1.json"
LOCALE = "/usr/share/locale"
NEEDED = {CLDR: "unicode-cldr-core", ISO_CODES: "iso-codes",
          os.path.join(LOCALE, "de/LC_MESSAGES/libgweather-4.0-locations.mo"):
          "libgweather-4-common"}


# Translations in the weather locations that name another place or spell it in no language's
# way, found on reading the list: left out, so that the English name stands.
WEATHER_ERRORS = {
    ("de", "Avarua"), ("de", "Koror"), ("de", "Sanaa"), ("de", "Panama City"),
    ("de", "Nanning"), ("de", "Taiyuan"), ("de", "Shiraz"), ("de", "Tabriz"), ("de", "Hovd"),
}


def clean(name):
    """A name without CLDR's soft hyphens (where a word may be broken)."""
    return name.replace("\u00ad", "")


def fold(text):
    """Accents and case aside, for comparing names of the same place."""
    import unicodedata
    decomposed = unicodedata.normalize("NFD", text)
    return "".join(c for c in decomposed if not unicodedata.combining(c)).casefold()


def zone_aliases():
    """Every time-zone name, old and new, to the list of names of the same zone."""
    aliases = {}
    for t in ET.parse(os.path.join(CLDR, "bcp47/timezone.xml")).iter("type"):
        names = (t.get("alias") or "").split()
        for name in names:
            aliases[name] = names
    return aliases


def cldr_names(language):
    """(exemplar cities by zone, territory names by code with their other forms) in CLDR."""
    root = ET.parse(os.path.join(CLDR, "main", language + ".xml")).getroot()
    cities = {z.get("type"): z.findtext("exemplarCity")
              for z in root.iter("zone") if z.findtext("exemplarCity")}
    territories = {}
    for t in root.iter("territory"):
        code = t.get("type")
        if len(code) != 2 or not t.text:
            continue
        names = territories.setdefault(code, [])
        if t.get("alt") is None:
            names.insert(0, t.text)
        elif t.text not in names:
            names.append(t.text)
    return cities, territories


def iso_country_names(language):
    """The names of each country in iso-codes, translated."""
    with open(ISO_CODES, encoding="utf-8") as f:
        entries = json.load(f)["3166-1"]
    tr = gettext.translation("iso_3166-1", LOCALE, languages=[language])
    return {e["alpha_2"]: [tr.gettext(e[key]) for key in ("common_name", "name") if key in e]
            for e in entries}


def weather_city_names(language):
    """City names in GNOME's weather locations: (English name, English country) -> name. An
    entry without a country in its context stands for every country."""
    tr = gettext.translation("libgweather-4.0-locations", LOCALE, languages=[language])
    names = {}
    for key, value in tr._catalog.items():
        if not isinstance(key, str) or not value or key == "":
            continue
        context, _, msgid = key.rpartition("\x04")
        if context and not context.startswith("City in "):
            continue
        country = context[len("City in "):].rsplit(", ", 1)[-1] if context else None
        names[(msgid, country)] = value
    return names


class Localiser:
    """Names of places and countries in one language."""

    def __init__(self, language, english_cities, aliases):
        self.cities, self.territories = cldr_names(language)
        self.iso = iso_country_names(language)
        self.weather = weather_city_names(language)
        self.language = language
        self.english_cities = english_cities
        self.aliases = aliases

    def city(self, name, zone, country):
        names = []
        if zone:
            for alias in self.aliases.get(zone, [zone]):
                english = self.english_cities.get(alias, alias.rsplit("/", 1)[-1].replace("_", " "))
                if alias in self.cities and fold(english) == fold(name):
                    names.append(self.cities[alias])
                    break
        # CLDR's name where it has one: the weather locations' translations are less checked.
        weather = self.weather.get((name, country)) or self.weather.get((name, None))
        if weather and not names and (self.language, name) not in WEATHER_ERRORS:
            names.append(weather)
        # A name that differs from ours only by case, or by the accents it lacks ("Belem" for
        # Belém), is the same name spelt less well: ours stands.
        names = [clean(n) for n in names]
        names = [n for n in names if n.casefold() != name.casefold() and
                 not (fold(n) == fold(name) and n.isascii())]
        return names

    def country(self, code, english):
        names = list(self.territories.get(code, []))
        for name in self.iso.get(code, []):
            if name not in names:
                names.append(name)
        names = [clean(n) for n in names]
        return names if names and names != [english] else []


def degrees(text, width):
    """+DDMM[SS] or +DDDMM[SS] as decimal degrees."""
    sign = -1 if text[0] == "-" else 1
    digits = text[1:]
    d = int(digits[:width])
    m = int(digits[width:width + 2])
    s = int(digits[width + 2:width + 4] or 0)
    return sign * (d + m / 60 + s / 3600)


def coordinates(text):
    split = max(text.rfind("+"), text.rfind("-"))
    return degrees(text[:split], 2), degrees(text[split:], 3)


def rows(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                yield line.split("\t")


def main():
    for path, package in NEEDED.items():
        if not os.path.exists(path):
            sys.exit(f"{path} is missing: install the Debian package {package}")
    zoneinfo = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/zoneinfo"
    countries = {code: name for code, name in rows(os.path.join(zoneinfo, "iso3166.tab"))}
    countries.update(COUNTRIES)

    places = {}  # (country code, name) -> [lat, lon, kind, source]
    for code, coords, zone, *_ in rows(os.path.join(zoneinfo, "zone.tab")):
        if zone in SKIP or zone.startswith(SKIP_PREFIXES):
            continue
        name = NAMES.get(zone, zone.rsplit("/", 1)[-1].replace("_", " "))
        lat, lon = coordinates(coords)
        places[(code, name)] = [lat, lon, "city", "tzdata", zone]

    for code, name, lat, lon in rows(os.path.join(HERE, "capitals.tsv")):
        lat, lon = float(lat), float(lon)
        known = places.get((code, name))
        if known:
            # The two sources must agree on where the city is.
            if abs(known[0] - lat) > 0.5 or abs(known[1] - lon) > 0.5:
                sys.exit(f"{name}: tzdata {known[:2]} and ours {lat, lon} differ")
            known[2] = "capital"
        else:
            places[(code, name)] = [lat, lon, "capital", "added", None]

    for code, name, lat, lon in rows(os.path.join(HERE, "cities.tsv")):
        if (code, name) in places:
            sys.exit(f"{name} ({code}) is listed twice")
        places[(code, name)] = [float(lat), float(lon), "city", "added", None]

    aliases = zone_aliases()
    english_cities, _ = cldr_names("en")
    root_cities, _ = cldr_names("root")
    english_cities = {**root_cities, **english_cities}
    localisers = [Localiser(language, english_cities, aliases) for language in LANGUAGES]

    def names(found):
        return "|".join(found)

    header = ["name", "country", "latitude", "longitude", "kind", "source"]
    for language in LANGUAGES:
        header += [f"name:{language}", f"country:{language}"]
    print("# " + "\t".join(header))
    for (code, name), (lat, lon, kind, source, zone) in sorted(
            places.items(), key=lambda p: (countries[p[0][0]], p[0][1])):
        country = countries[code]
        fields = [name, country, f"{lat:.4f}", f"{lon:.4f}", kind, source]
        for localiser in localisers:
            fields.append(names(localiser.city(name, zone, country)))
            fields.append(names(localiser.country(code, country)))
        print("\t".join(fields))


if __name__ == "__main__":
    main()
