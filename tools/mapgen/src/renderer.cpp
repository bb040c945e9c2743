#include "renderer.h"

#include "geometry.h"
#include "morphology.h"
#include "palette.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace mapgen {

namespace {

constexpr int kScale = EraRenderer::kSupersample;
constexpr int kHiWidth = MapFrame::kWidth * kScale;
constexpr int kHiHeight = MapFrame::kHeight * kScale;

// Line widths in picture pixels.
constexpr double kOutlineWidth = 1.1;
constexpr double kCoastWidth = 0.8;

constexpr double kGraticuleWidth = 0.75;
// Width of the band around each name kept clear of grid lines and coastlines.
constexpr double kNameClearance = 2.0;
// Spacing of meridians and parallels in degrees.
constexpr int kGraticuleStep = 30;
// Room left in the Equator line on each side of a label that breaks it, in pixels.
constexpr double kEquatorGap = 2.0;

// Radius in supersampled pixels of the closing that hides slivers between neighbouring
// terranes when seams are drawn.
constexpr double kSeamRadius = 1.0;

QImage blankLayer() {
    QImage img(kHiWidth, kHiHeight, QImage::Format_Alpha8);
    img.fill(0);
    return img;
}

// A painter that draws in picture pixels onto a supersampled layer.
class LayerPainter : public QPainter {
public:
    explicit LayerPainter(QImage& layer, bool antialias = true) : QPainter(&layer) {
        setRenderHint(QPainter::Antialiasing, antialias);
        scale(kScale, kScale);
        setPen(Qt::NoPen);
        setBrush(Qt::black);
    }
    void stroke(const QPainterPath& path, double width) {
        QPen pen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        strokePath(path, pen);
    }
};

double polygonArea(const QPainterPath& path) {
    double area = 0;
    for (const QPolygonF& poly : path.toSubpathPolygons()) {
        double a = 0;
        for (qsizetype i = 0; i < poly.size(); ++i) {
            const QPointF& p = poly[i];
            const QPointF& q = poly[(i + 1) % poly.size()];
            a += p.x() * q.y() - q.x() * p.y();
        }
        area += a / 2;
    }
    return std::abs(area);
}

Ring toMap(const Ring& ring, const Quat& rotation, double centreLon) {
    Ring out;
    out.reserve(ring.size());
    for (const GeoPoint& p : ring) {
        const GeoPoint r = rotation.rotate(p);
        out.push_back({wrapLongitude(r.lon - centreLon), r.lat});
    }
    return out;
}

// The era's land, one path per polygon with its holes, in picture pixels.
// With `only`, just the land on those plates.
std::vector<QPainterPath> reconstruct(const std::vector<Feature>& features,
                                      PlateRotations& rotations, const EraSettings& era,
                                      const MapFrame& frame,
                                      const std::vector<int>* only = nullptr) {
    std::vector<QPainterPath> land;
    for (const Feature& feature : features) {
        if (!feature.existsAt(era.age))
            continue;
        if (only && std::find(only->begin(), only->end(), feature.plate) == only->end())
            continue;
        const std::optional<Quat> rotation = rotations.of(feature.plate);
        if (!rotation)
            continue; // the model does not place this plate at this age
        for (const Polygon& polygon : feature.polygons) {
            QPainterPath fill;
            fill.setFillRule(Qt::OddEvenFill);
            for (size_t i = 0; i < polygon.rings.size(); ++i) {
                QPainterPath ring;
                for (const Ring& piece :
                     splitRingForFill(toMap(polygon.rings[i], *rotation, era.centreLongitude)))
                    ring.addPath(projectPiece(frame, piece, true));
                const double area = polygonArea(ring);
                if (i == 0 && area < era.minLandArea)
                    break; // an islet: left out with its lakes
                if (i > 0 && area < era.minLakeArea)
                    continue;
                fill.addPath(ring);
            }
            if (!fill.isEmpty())
                land.push_back(fill);
        }
    }
    return land;
}

QPainterPath graticule(const MapFrame& frame) {
    QPainterPath path;
    for (int lon = -180 + kGraticuleStep; lon < 180; lon += kGraticuleStep) {
        Ring meridian;
        for (int lat = -90; lat <= 90; ++lat)
            meridian.push_back({double(lon), double(lat)});
        path.addPath(projectPiece(frame, meridian, false));
    }
    for (int lat = -90 + kGraticuleStep; lat < 90; lat += kGraticuleStep) {
        if (lat == 0)
            continue; // the Equator is drawn on its own, straight and solid
        Ring parallel;
        for (int lon = -180; lon <= 180; ++lon)
            parallel.push_back({double(lon), double(lat)});
        path.addPath(projectPiece(frame, parallel, false));
    }
    return path;
}

Mask rasterise(const std::vector<QPainterPath>& land) {
    QImage layer = blankLayer();
    {
        LayerPainter p(layer, false);
        for (const QPainterPath& path : land)
            p.drawPath(path);
    }
    Mask mask{kHiWidth, kHiHeight, std::vector<std::uint8_t>(size_t(kHiWidth) * kHiHeight)};
    for (int y = 0; y < kHiHeight; ++y) {
        const uchar* line = layer.constScanLine(y);
        for (int x = 0; x < kHiWidth; ++x)
            mask.bits[size_t(y) * kHiWidth + x] = line[x] >= 128 ? 1 : 0;
    }
    return mask;
}

QImage toLayer(const Mask& mask) {
    QImage layer = blankLayer();
    for (int y = 0; y < kHiHeight; ++y) {
        uchar* line = layer.scanLine(y);
        for (int x = 0; x < kHiWidth; ++x)
            line[x] = mask.at(x, y) ? 255 : 0;
    }
    return layer;
}

// Mean coverage of each picture pixel, 0 to 1.
std::vector<float> reduce(const QImage& layer) {
    std::vector<float> out(size_t(MapFrame::kWidth) * MapFrame::kHeight);
    for (int y = 0; y < MapFrame::kHeight; ++y) {
        for (int x = 0; x < MapFrame::kWidth; ++x) {
            int sum = 0;
            for (int dy = 0; dy < kScale; ++dy) {
                const uchar* line = layer.constScanLine(y * kScale + dy) + x * kScale;
                for (int dx = 0; dx < kScale; ++dx)
                    sum += line[dx];
            }
            out[size_t(y) * MapFrame::kWidth + x] = float(sum) / float(255 * kScale * kScale);
        }
    }
    return out;
}

} // namespace

QImage EraRenderer::render(const EraSettings& era) const {
    PlateRotations rotations(model_, era.age);
    const Mask drawnLand = rasterise(reconstruct(coastlines_, rotations, era, frame_));
    const Mask land = close(drawnLand, era.closingRadius * kScale);
    // Coastlines follow the edge of the land as filled, so that terranes which abut one another
    // show no line between them.
    Mask coast = boundaryBand(land, kCoastWidth * kScale / 2);
    if (!era.seamPlates.empty()) {
        const Mask seamLand =
            close(rasterise(reconstruct(coastlines_, rotations, era, frame_, &era.seamPlates)),
                  kSeamRadius);
        const Mask seams = boundaryBand(seamLand, kCoastWidth * kScale / 2);
        for (size_t i = 0; i < coast.bits.size(); ++i)
            coast.bits[i] |= seams.bits[i] & land.bits[i];
    }
    const QPainterPath outline = frame_.outline();

    // Lettering, placed first: the Equator is broken around the labels that sit on it.
    QPainterPath names, blueText, equatorGaps;
    for (const Label& label : era.labels) {
        QPointF at(label.anchor.x, label.anchor.y);
        if (label.anchor.plate) {
            const std::optional<Quat> q = rotations.of(*label.anchor.plate);
            if (!q)
                throw std::runtime_error("label " + label.lines.join(' ').toStdString() +
                                         ": plate " + std::to_string(*label.anchor.plate) +
                                         " is not placed at " + std::to_string(era.age) + " Ma");
            const GeoPoint p = q->rotate(GeoPoint{label.anchor.lon, label.anchor.lat});
            at = frame_.project(wrapLongitude(p.lon - era.centreLongitude), p.lat);
        }
        const Lettering::Style style{label.size, label.italic, label.bold, label.letterSpacing};
        QTransform place;
        place.translate(at.x(), at.y());
        place.rotate(label.angle);
        const QPainterPath text =
            place.map(lettering_.block(label.lines, style, label.lineSpacing));
        (label.ink == Ink::Grid ? blueText : names).addPath(text);
        if (label.breaksEquator) {
            const QRectF box = text.boundingRect();
            equatorGaps.addRect(box.left() - kEquatorGap, frame_.equatorY - 2,
                                box.width() + 2 * kEquatorGap, 4);
        }
    }

    QPainterPath allText = names;
    allText.addPath(blueText);

    QImage interior = blankLayer();
    const QImage landLayer = toLayer(land);
    const QImage coastLayer = toLayer(coast);
    QImage graticuleLayer = blankLayer();
    QImage blue = blankLayer();
    QImage dark = blankLayer();
    QImage caption = blankLayer();
    {
        LayerPainter p(interior);
        p.drawPath(outline);
    }
    {
        LayerPainter p(graticuleLayer);
        p.setClipPath(outline);
        p.stroke(graticule(frame_), kGraticuleWidth);
        // Lettering stays legible: no line runs through its letters.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.stroke(allText, kNameClearance);
        p.drawPath(allText);
    }
    {
        LayerPainter p(blue);
        p.setClipPath(outline);
        // One pixel row exactly, so that the line stays a single solid row after reduction.
        QPainterPath equator;
        equator.addRect(frame_.leftEdge(), std::floor(frame_.equatorY),
                        frame_.rightEdge() - frame_.leftEdge(), 1);
        p.drawPath(equator.subtracted(equatorGaps));
        p.drawPath(blueText);
    }
    {
        LayerPainter p(dark);
        p.save();
        p.setClipPath(outline);
        p.drawImage(QRectF(0, 0, MapFrame::kWidth, MapFrame::kHeight), coastLayer);
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.stroke(allText, kNameClearance);
        p.drawPath(blueText);
        p.restore();
        p.stroke(outline, kOutlineWidth);
        p.drawPath(names);
    }
    {
        LayerPainter p(caption);
        for (const CaptionLine& line : era.caption) {
            const Lettering::Style style{line.size, false, false, 0};
            QPainterPath text = lettering_.line(line.text, style);
            text.translate(frame_.centreX, line.top + lettering_.capHeight(style));
            p.drawPath(text);
        }
    }

    const std::vector<float> cInterior = reduce(interior), cLand = reduce(landLayer),
                             cGraticule = reduce(graticuleLayer), cBlue = reduce(blue),
                             cDark = reduce(dark), cCaption = reduce(caption);
    QImage out(MapFrame::kWidth, MapFrame::kHeight, QImage::Format_RGB32);
    for (int y = 0; y < MapFrame::kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < MapFrame::kWidth; ++x) {
            const size_t i = size_t(y) * MapFrame::kWidth + x;
            Coverage c;
            c.interior = cInterior[i];
            c.land = std::min(cLand[i], cInterior[i]);
            c.graticule = cGraticule[i];
            c.blue = cBlue[i];
            c.dark = cDark[i];
            c.caption = cCaption[i];
            line[x] = 0xff000000 | toneFor(c);
        }
    }
    return out;
}

} // namespace mapgen
