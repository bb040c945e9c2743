#!/usr/bin/env python3
"""Writes src/places/places.tsv: the program's built-in list of places.

Cities with coordinates come from the time-zone database (zone.tab and iso3166.tab, both in the
public domain); capitals.tsv and cities.tsv, ours, add the capitals and large cities it lacks.

    tools/places/make_places.py [ZONEINFO_DIR] > src/places/places.tsv
"""
import os
import sys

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
    zoneinfo = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/zoneinfo"
    countries = {code: name for code, name in rows(os.path.join(zoneinfo, "iso3166.tab"))}
    countries.update(COUNTRIES)

    places = {}  # (country code, name) -> [lat, lon, kind, source]
    for code, coords, zone, *_ in rows(os.path.join(zoneinfo, "zone.tab")):
        if zone in SKIP or zone.startswith(SKIP_PREFIXES):
            continue
        name = NAMES.get(zone, zone.rsplit("/", 1)[-1].replace("_", " "))
        lat, lon = coordinates(coords)
        places[(code, name)] = [lat, lon, "city", "tzdata"]

    for code, name, lat, lon in rows(os.path.join(HERE, "capitals.tsv")):
        lat, lon = float(lat), float(lon)
        known = places.get((code, name))
        if known:
            # The two sources must agree on where the city is.
            if abs(known[0] - lat) > 0.5 or abs(known[1] - lon) > 0.5:
                sys.exit(f"{name}: tzdata {known[:2]} and ours {lat, lon} differ")
            known[2] = "capital"
        else:
            places[(code, name)] = [lat, lon, "capital", "added"]

    for code, name, lat, lon in rows(os.path.join(HERE, "cities.tsv")):
        if (code, name) in places:
            sys.exit(f"{name} ({code}) is listed twice")
        places[(code, name)] = [float(lat), float(lon), "city", "added"]

    print("# name\tcountry\tlatitude\tlongitude\tkind\tsource")
    for (code, name), (lat, lon, kind, source) in sorted(
            places.items(), key=lambda p: (countries[p[0][0]], p[0][1])):
        print(f"{name}\t{countries[code]}\t{lat:.4f}\t{lon:.4f}\t{kind}\t{source}")


if __name__ == "__main__":
    main()
