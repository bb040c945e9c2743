#include "places/place.h"

#include <QFile>
#include <QLocale>

namespace places {

namespace {

const Place::Names* namesFor(const Place& place, const QString& language) {
    for (const Place::Names& names : place.translated)
        if (names.language == language)
            return &names;
    return nullptr;
}

QString defaultLanguage() {
    const QLocale locale;
    return locale.language() == QLocale::C ? QString() : QLocale::languageToCode(locale.language());
}

} // namespace

QString Place::localName() const {
    const Names* names = namesFor(*this, defaultLanguage());
    return names && !names->names.isEmpty() ? names->names.front() : name;
}

QString Place::localCountry() const {
    const Names* names = namesFor(*this, defaultLanguage());
    return names && !names->countries.isEmpty() ? names->countries.front() : country;
}

QStringList Place::allNames() const {
    QStringList all{name};
    for (const Names& names : translated)
        for (const QString& other : names.names)
            if (!all.contains(other))
                all.append(other);
    return all;
}

QStringList Place::allCountries() const {
    QStringList all{country};
    for (const Names& names : translated)
        for (const QString& other : names.countries)
            if (!all.contains(other))
                all.append(other);
    return all;
}

namespace {

QStringList fromPlain(const std::vector<std::string>& texts) {
    QStringList out;
    for (const std::string& text : texts)
        out.append(QString::fromStdString(text));
    return out;
}

std::vector<std::string> toPlain(const QStringList& texts) {
    std::vector<std::string> out;
    for (const QString& text : texts)
        out.push_back(text.toStdString());
    return out;
}

} // namespace

atlas::Place toPlain(const Place& place) {
    atlas::Place out{
        place.name.toStdString(), place.country.toStdString(), place.lat, place.lon, place.capital,
        place.fromTzdata};
    for (const Place::Names& names : place.translated)
        out.translated.push_back(
            {names.language.toStdString(), toPlain(names.names), toPlain(names.countries)});
    return out;
}

Place fromPlain(const atlas::Place& place) {
    Place out{QString::fromStdString(place.name),
              QString::fromStdString(place.country),
              place.lat,
              place.lon,
              place.capital,
              place.fromTzdata};
    for (const atlas::Place::Names& names : place.translated)
        out.translated.push_back({QString::fromStdString(names.language), fromPlain(names.names),
                                  fromPlain(names.countries)});
    return out;
}

std::vector<Place> parsePlaces(QByteArrayView tsv) {
    std::vector<Place> places;
    for (const atlas::Place& place :
         atlas::parsePlaces(std::string_view(tsv.data(), std::size_t(tsv.size()))))
        places.push_back(fromPlain(place));
    return places;
}

const std::vector<Place>& builtInPlaces() {
    static const std::vector<Place> list = [] {
        QFile file(QStringLiteral(":/places/places.tsv"));
        if (!file.open(QIODevice::ReadOnly))
            throw PlaceListError("this build carries no list of places");
        return parsePlaces(file.readAll());
    }();
    return list;
}

} // namespace places
