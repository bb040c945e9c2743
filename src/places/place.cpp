#include "places/place.h"

#include <QFile>
#include <QList>
#include <QLocale>

#include <cmath>

namespace places {

namespace {

double coordinate(QByteArrayView field, double limit, int line, const char* what) {
    bool ok = false;
    const double value = field.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > limit)
        throw PlaceListError("line " + std::to_string(line) + ": " + what + " '" +
                             field.toByteArray().toStdString() + "' is not a number within ±" +
                             std::to_string(int(limit)));
    return value;
}

constexpr qsizetype kFixedFields = 6;

// The languages of the columns after the fixed ones, from the heading line's "name:LL" and
// "country:LL" pairs.
QStringList languagesOf(const QByteArray& heading, int line) {
    const QList<QByteArray> columns = heading.mid(1).trimmed().split('\t');
    QStringList languages;
    for (qsizetype i = kFixedFields; i < columns.size(); i += 2) {
        const QByteArray name = columns[i].trimmed();
        const QByteArray country = i + 1 < columns.size() ? columns[i + 1].trimmed() : "";
        if (!name.startsWith("name:") || country != "country:" + name.mid(5) || name.size() < 6)
            throw PlaceListError("line " + std::to_string(line) + ": column '" +
                                 name.toStdString() + "' is not a name:LL country:LL pair");
        languages.append(QString::fromUtf8(name.mid(5)));
    }
    return languages;
}

QStringList namesIn(const QByteArray& field) {
    QStringList names;
    for (const QByteArray& name : field.split('|'))
        if (!name.trimmed().isEmpty())
            names.append(QString::fromUtf8(name.trimmed()));
    return names;
}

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

std::vector<Place> parsePlaces(QByteArrayView tsv) {
    std::vector<Place> places;
    QStringList languages;
    int lineNumber = 0;
    for (const QByteArrayView line : QByteArrayView(tsv).toByteArray().split('\n')) {
        ++lineNumber;
        if (line.startsWith("# name\t") && places.empty())
            languages = languagesOf(line.toByteArray(), lineNumber);
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.toByteArray().split('\t');
        const qsizetype expected = kFixedFields + 2 * languages.size();
        if (fields.size() != expected)
            throw PlaceListError("line " + std::to_string(lineNumber) + ": " +
                                 std::to_string(fields.size()) + " fields where " +
                                 std::to_string(expected) + " are expected");
        Place place;
        place.name = QString::fromUtf8(fields[0].trimmed());
        place.country = QString::fromUtf8(fields[1].trimmed());
        if (place.name.isEmpty() || place.country.isEmpty())
            throw PlaceListError("line " + std::to_string(lineNumber) +
                                 ": a place needs a name and a country");
        place.lat = coordinate(fields[2], 90, lineNumber, "latitude");
        place.lon = coordinate(fields[3], 180, lineNumber, "longitude");
        const QByteArray kind = fields[4].trimmed();
        const QByteArray source = fields[5].trimmed();
        if (kind != "capital" && kind != "city")
            throw PlaceListError("line " + std::to_string(lineNumber) + ": kind '" +
                                 kind.toStdString() + "' is neither capital nor city");
        if (source != "tzdata" && source != "added")
            throw PlaceListError("line " + std::to_string(lineNumber) + ": source '" +
                                 source.toStdString() + "' is neither tzdata nor added");
        place.capital = kind == "capital";
        place.fromTzdata = source == "tzdata";
        for (qsizetype i = 0; i < languages.size(); ++i) {
            Place::Names names{languages[i], namesIn(fields[kFixedFields + 2 * i]),
                               namesIn(fields[kFixedFields + 2 * i + 1])};
            if (!names.names.isEmpty() || !names.countries.isEmpty())
                place.translated.push_back(std::move(names));
        }
        places.push_back(std::move(place));
    }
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
