#include "PlaceNames.h"

#include "map/MapNames.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <cmath>
#include <map>

namespace map {

namespace {

// A number the table gives, or why not.
double number(const QByteArray& field, int line, const char* what) {
    bool ok = false;
    const double value = field.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw PlaceNameError("line " + std::to_string(line) + ": " + what + " '" +
                             field.toStdString() + "' is not a number");
    return value;
}

// Outlines are taken at this many times the pictures' size, so that the font's own rounding
// does not show at the small sizes of the map.
constexpr double kOutlineScale = 16;
// Baseline to baseline, in capital heights.
constexpr double kLineSpacing = 1.6;

QFont fontFor(const PlaceName& name) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(int(std::lround(name.size * kOutlineScale)));
    font.setBold(name.bold());
    font.setItalic(name.italic());
    font.setKerning(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setLetterSpacing(QFont::AbsoluteSpacing, name.letterSpacing * kOutlineScale);
    return font;
}

} // namespace

std::vector<PlaceName> parsePlaceNames(const QByteArray& table) {
    std::vector<PlaceName> names;
    int lineNumber = 0;
    for (const QByteArray& raw : table.split('\n')) {
        ++lineNumber;
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 12)
            throw PlaceNameError("line " + std::to_string(lineNumber) + ": " +
                                 std::to_string(fields.size()) + " fields where 12 are needed");
        PlaceName name;
        name.model = QString::fromUtf8(fields[0].trimmed());
        name.text =
            QString::fromUtf8(fields[1].trimmed()).replace(QLatin1Char('|'), QLatin1Char('\n'));
        if (name.model.isEmpty() || name.text.isEmpty())
            throw PlaceNameError("line " + std::to_string(lineNumber) +
                                 ": a name needs a model and its lettering");
        const QList<QByteArray> plates = fields[2].split(',');
        for (qsizetype i = 0; i < plates.size(); ++i) {
            bool ok = false;
            const int plate = plates[i].trimmed().toInt(&ok);
            if (!ok || plate < 0)
                throw PlaceNameError("line " + std::to_string(lineNumber) + ": plate '" +
                                     plates[i].toStdString() + "' is not a plate id");
            if (i == 0)
                name.plate = plate;
            else
                name.otherPlates.push_back(plate);
        }
        name.youngest = number(fields[3], lineNumber, "youngest age");
        name.oldest = number(fields[4], lineNumber, "oldest age");
        if (!(name.youngest < name.oldest))
            throw PlaceNameError("line " + std::to_string(lineNumber) +
                                 ": the ages run the wrong way");
        const QByteArray kind = fields[5].trimmed();
        if (kind == "continent")
            name.kind = PlaceName::Kind::Continent;
        else if (kind == "ocean")
            name.kind = PlaceName::Kind::Ocean;
        else if (kind == "line")
            name.kind = PlaceName::Kind::Line;
        else
            throw PlaceNameError("line " + std::to_string(lineNumber) + ": kind '" +
                                 kind.toStdString() + "' is none of continent, ocean, line");
        name.lon = number(fields[6], lineNumber, "longitude");
        name.lat = number(fields[7], lineNumber, "latitude");
        name.size = number(fields[8], lineNumber, "size");
        if (!(name.size > 0))
            throw PlaceNameError("line " + std::to_string(lineNumber) + ": size must be positive");
        name.letterSpacing = number(fields[9], lineNumber, "spacing");
        name.angle = number(fields[10], lineNumber, "angle");
        name.source = QString::fromUtf8(fields[11].trimmed());
        names.push_back(std::move(name));
    }
    return names;
}

std::span<const PlaceName> placeNames(const QString& model) {
    static const std::map<QString, std::vector<PlaceName>> byModel = [] {
        QFile file(QStringLiteral(":/map/PlaceNames.tsv"));
        if (!file.open(QIODevice::ReadOnly))
            throw PlaceNameError("this build carries no table of names");
        std::map<QString, std::vector<PlaceName>> out;
        for (PlaceName& name : parsePlaceNames(file.readAll()))
            out[name.model].push_back(std::move(name));
        return out;
    }();
    const auto found = byModel.find(model);
    if (found == byModel.end())
        return {};
    return found->second;
}

QPainterPath letterName(const PlaceName& name, double scale) {
    const QFont font = fontFor(name);
    const double cap = QFontMetricsF(font).capHeight();
    const double step = cap * kLineSpacing;
    const QStringList lines = translatedName(name.text).split(QLatin1Char('\n'));
    const double height = cap + step * double(lines.size() - 1);
    QPainterPath block;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QPainterPath line;
        line.addText(0, 0, font, lines[i]);
        const QRectF ink = line.boundingRect();
        line.translate(-(ink.left() + ink.right()) / 2, -height / 2 + cap + step * double(i));
        block.addPath(line);
    }
    QTransform place;
    place.rotate(name.angle);
    place.scale(scale / kOutlineScale, scale / kOutlineScale);
    return place.map(block);
}

} // namespace map
