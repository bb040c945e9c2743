#include "PlaceNames.h"

#include "map/MapNames.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainterPathStroker>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <cmath>

namespace map {

namespace {

// Outlines are taken at this many times the pictures' size, so that the font's own rounding
// does not show at the small sizes of the map.
constexpr double kOutlineScale = 16;
// Baseline to baseline, in capital heights.
constexpr double kLineSpacing = 1.6;

QFont fontFor(const atlas::TextStyle& style) {
    QFont font(QString::fromStdString(style.family));
    font.setPixelSize(int(std::lround(style.pixelSize * kOutlineScale)));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setKerning(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing * kOutlineScale);
    return font;
}

} // namespace

std::vector<PlaceName> parsePlaceNames(const QByteArray& table) {
    return atlas::parsePlaceNames(std::string_view(table.constData(), std::size_t(table.size())));
}

std::span<const PlaceName> placeNames(const QString& model) {
    static const atlas::NamesTable table = [] {
        QFile file(QStringLiteral(":/map/PlaceNames.tsv"));
        if (!file.open(QIODevice::ReadOnly))
            throw PlaceNameError("this build carries no table of names");
        return atlas::NamesTable(parsePlaceNames(file.readAll()));
    }();
    return table.forModel(model.toStdString());
}

QPainterPath letterName(const PlaceName& name, double scale) {
    return letterText(translatedName(QString::fromStdString(name.text)),
                      atlas::styleOf(name, scale));
}

QPainterPath letterText(const QString& text, const atlas::TextStyle& style) {
    const QFont font = fontFor(style);
    const double cap = QFontMetricsF(font).capHeight();
    const double step = cap * kLineSpacing;
    const QStringList lines = text.split(QLatin1Char('\n'));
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
    place.rotate(style.angle);
    place.scale(style.scale / kOutlineScale, style.scale / kOutlineScale);
    return place.map(block);
}

QPainterPath haloOf(const QPainterPath& lettering, const atlas::TextStyle& style) {
    QPainterPathStroker stroker;
    stroker.setWidth(2 * style.halo);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(lettering);
}

drift::Box OutlineMeasure::measure(std::string_view utf8, const atlas::TextStyle& style) const {
    const QPainterPath lettering =
        letterText(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())), style);
    const QRectF box =
        style.halo > 0 ? haloOf(lettering, style).boundingRect() : lettering.boundingRect();
    return {box.x(), box.y(), box.width(), box.height()};
}

} // namespace map
