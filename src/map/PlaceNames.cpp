#include "PlaceNames.h"

#include "map/MapNames.h"

#include "raster/Raster.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainterPathStroker>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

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

QRectF haloBox(const QPainterPath& lettering, const atlas::TextStyle& style) {
    // The band is the lettering's area grown by the halo with round corners: it reaches the
    // halo beyond the lettering's extremes, and no further.
    const double h = std::max(0.0, style.halo);
    return lettering.boundingRect().adjusted(-h, -h, h, h);
}

void drawLettering(QImage& picture, const QTransform& toPicture, const QPainterPath& lettering,
                   double halo, QRgb ground, QRgb ink) {
    std::vector<raster::Point> points;
    std::vector<std::size_t> ends;
    double area = 0; // twice the signed area of all the rings
    for (const QPolygonF& ring : lettering.toSubpathPolygons(toPicture)) {
        const std::size_t first = points.size();
        for (const QPointF& p : ring)
            points.push_back({p.x(), p.y()});
        ends.push_back(points.size());
        for (std::size_t i = first; i < points.size(); ++i) {
            const raster::Point a = points[i];
            const raster::Point b = points[i + 1 < points.size() ? i + 1 : first];
            area += a.x * b.y - b.x * a.y;
        }
    }
    // The scan converter grows the area on the left of each ring: the font's outlines run one
    // way round about the letters and the other about their holes, so the whole runs the way of
    // the letters (more letter than hole); turned round if that is not the converter's way.
    if (area < 0) {
        std::size_t from = 0;
        for (const std::size_t end : ends) {
            std::reverse(points.begin() + std::ptrdiff_t(from),
                         points.begin() + std::ptrdiff_t(end));
            from = end;
        }
    }
    raster::Scene scene;
    scene.reset(picture.width(), picture.height());
    scene.fillGrown({points, ends}, halo, raster::Paint::solid(0xff000000u | ground));
    scene.fill({points, ends},
               lettering.fillRule() == Qt::WindingFill ? raster::FillRule::NonZero
                                                       : raster::FillRule::EvenOdd,
               raster::Paint::solid(0xff000000u | ink));
    raster::Rasterizer(1).draw(scene,
                               {reinterpret_cast<std::uint32_t*>(picture.bits()), picture.width(),
                                picture.height(), picture.bytesPerLine(), 0});
}

drift::Box OutlineMeasure::measure(std::string_view utf8, const atlas::TextStyle& style) const {
    const QPainterPath lettering =
        letterText(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())), style);
    const QRectF box = haloBox(lettering, style);
    return {box.x(), box.y(), box.width(), box.height()};
}

} // namespace map
