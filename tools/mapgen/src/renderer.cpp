#include "renderer.h"

#include "morphology.h"

#include "drift/geometry.h"
#include "drift/palette.h"
#include "drift/qt/projection.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace mapgen {

using namespace drift;

namespace {

// The sizes one rendering works at: the picture `scale` times 309 x 250, drawn on layers
// EraRenderer::kSupersample times finer still. Geometry stays in 309 x 250 picture pixels.
struct Resolution {
    int scale = 1;
    // Layer pixels per picture pixel.
    int factor() const { return EraRenderer::kSupersample * scale; }
    int width() const { return MapFrame::kWidth * scale; }
    int height() const { return MapFrame::kHeight * scale; }
    int layerWidth() const { return MapFrame::kWidth * factor(); }
    int layerHeight() const { return MapFrame::kHeight * factor(); }
};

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

// Radius of the closing that hides slivers between neighbouring terranes when seams are drawn: a
// quarter of a picture pixel, one layer pixel at scale 1.
constexpr double kSeamRadius = 0.25;

QImage blankLayer(const Resolution& r) {
    QImage img(r.layerWidth(), r.layerHeight(), QImage::Format_Alpha8);
    img.fill(0);
    return img;
}

// A painter that draws in picture pixels onto a supersampled layer.
class LayerPainter : public QPainter {
public:
    LayerPainter(QImage& layer, const Resolution& r, bool antialias = true) : QPainter(&layer) {
        setRenderHint(QPainter::Antialiasing, antialias);
        scale(r.factor(), r.factor());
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
                                      const PlateRotations& rotations, const EraSettings& era,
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
                    ring.addPath(qt::projectPiece(frame, piece, true));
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

Mask rasterise(const std::vector<QPainterPath>& land, const Resolution& r) {
    const int w = r.layerWidth(), h = r.layerHeight();
    QImage layer = blankLayer(r);
    {
        LayerPainter p(layer, r, false);
        for (const QPainterPath& path : land)
            p.drawPath(path);
    }
    Mask mask{w, h, std::vector<std::uint8_t>(size_t(w) * h)};
    for (int y = 0; y < h; ++y) {
        const uchar* line = layer.constScanLine(y);
        for (int x = 0; x < w; ++x)
            mask.bits[size_t(y) * w + x] = line[x] >= 128 ? 1 : 0;
    }
    return mask;
}

QImage toLayer(const Mask& mask, const Resolution& r) {
    QImage layer = blankLayer(r);
    for (int y = 0; y < r.layerHeight(); ++y) {
        uchar* line = layer.scanLine(y);
        for (int x = 0; x < r.layerWidth(); ++x)
            line[x] = mask.at(x, y) ? 255 : 0;
    }
    return layer;
}

// Mean coverage of each picture pixel, 0 to 1.
std::vector<float> reduce(const QImage& layer, const Resolution& r) {
    constexpr int n = EraRenderer::kSupersample;
    std::vector<float> out(size_t(r.width()) * r.height());
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            int sum = 0;
            for (int dy = 0; dy < n; ++dy) {
                const uchar* line = layer.constScanLine(y * n + dy) + x * n;
                for (int dx = 0; dx < n; ++dx)
                    sum += line[dx];
            }
            out[size_t(y) * r.width() + x] = float(sum) / float(255 * n * n);
        }
    }
    return out;
}

// The era's names and those of its lettering that break the Equator, placed on the map.
struct PlacedText {
    QPainterPath names;       // dark
    QPainterPath blueText;    // in the blue of the grid
    QPainterPath equatorGaps; // where the Equator line is left out
    QPainterPath all() const {
        QPainterPath both = names;
        both.addPath(blueText);
        return both;
    }
};

PlacedText placeLettering(const EraSettings& era, const PlateRotations& rotations,
                          const qt::MapFrame& frame, const Lettering& lettering) {
    PlacedText placed;
    for (const Label& label : era.labels) {
        QPointF at(label.anchor.x, label.anchor.y);
        if (label.anchor.plate) {
            const std::optional<Quat> q = rotations.of(*label.anchor.plate);
            if (!q)
                throw std::runtime_error("label " + label.lines.join(' ').toStdString() +
                                         ": plate " + std::to_string(*label.anchor.plate) +
                                         " is not placed at " + std::to_string(era.age) + " Ma");
            const GeoPoint p = q->rotate(GeoPoint{label.anchor.lon, label.anchor.lat});
            at = frame.project(wrapLongitude(p.lon - era.centreLongitude), p.lat);
        }
        const Lettering::Style style{label.size, label.italic, label.bold, label.letterSpacing};
        QTransform place;
        place.translate(at.x(), at.y());
        place.rotate(label.angle);
        const QPainterPath text = place.map(lettering.block(label.lines, style, label.lineSpacing));
        (label.ink == Ink::Grid ? placed.blueText : placed.names).addPath(text);
        if (label.breaksEquator) {
            const QRectF box = text.boundingRect();
            placed.equatorGaps.addRect(box.left() - kEquatorGap, frame.equatorY - 2,
                                       box.width() + 2 * kEquatorGap, 4);
        }
    }
    return placed;
}

// The land as filled, closed over hairline gaps, and the coastline band along its edge.
struct LandMasks {
    Mask land;
    Mask coast;
};

LandMasks drawLand(const std::vector<Feature>& features, const PlateRotations& rotations,
                   const EraSettings& era, const MapFrame& frame, const Resolution& r) {
    const Mask drawnLand = rasterise(reconstruct(features, rotations, era, frame), r);
    LandMasks masks;
    masks.land = close(drawnLand, era.closingRadius * r.factor());
    // Coastlines follow the edge of the land as filled, so that terranes which abut one another
    // show no line between them.
    masks.coast = boundaryBand(masks.land, kCoastWidth * r.factor() / 2);
    if (!era.seamPlates.empty()) {
        const Mask seamLand =
            close(rasterise(reconstruct(features, rotations, era, frame, &era.seamPlates), r),
                  kSeamRadius * r.factor());
        const Mask seams = boundaryBand(seamLand, kCoastWidth * r.factor() / 2);
        for (size_t i = 0; i < masks.coast.bits.size(); ++i)
            masks.coast.bits[i] |= seams.bits[i] & masks.land.bits[i];
    }
    return masks;
}

// Everything the picture shows, each as a coverage layer at the supersampled size.
struct Layers {
    QImage interior, land, graticule, blue, dark, caption;
};

Layers drawLayers(const EraSettings& era, const LandMasks& masks, const PlacedText& text,
                  const qt::MapFrame& frame, const Lettering& lettering, const Resolution& r) {
    const QPainterPath outline = frame.outline();
    const QPainterPath allText = text.all();
    Layers layers{blankLayer(r), toLayer(masks.land, r), blankLayer(r),
                  blankLayer(r), blankLayer(r),          blankLayer(r)};
    {
        LayerPainter p(layers.interior, r);
        p.drawPath(outline);
    }
    {
        LayerPainter p(layers.graticule, r);
        p.setClipPath(outline);
        p.stroke(qt::mapGraticule(frame, kGraticuleStep), kGraticuleWidth);
        // Lettering stays legible: no line runs through its letters.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.stroke(allText, kNameClearance);
        p.drawPath(allText);
    }
    {
        LayerPainter p(layers.blue, r);
        p.setClipPath(outline);
        // One pixel row exactly, so that the line stays a single solid row after reduction.
        QPainterPath equator;
        equator.addRect(frame.leftEdge(), std::floor(frame.equatorY),
                        frame.rightEdge() - frame.leftEdge(), 1);
        p.drawPath(equator.subtracted(text.equatorGaps));
        p.drawPath(text.blueText);
    }
    {
        const QImage coastLayer = toLayer(masks.coast, r);
        LayerPainter p(layers.dark, r);
        p.save();
        p.setClipPath(outline);
        p.drawImage(QRectF(0, 0, MapFrame::kWidth, MapFrame::kHeight), coastLayer);
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.stroke(allText, kNameClearance);
        p.drawPath(text.blueText);
        p.restore();
        p.stroke(outline, kOutlineWidth);
        p.drawPath(text.names);
    }
    {
        LayerPainter p(layers.caption, r);
        for (const CaptionLine& line : era.caption) {
            const Lettering::Style style{line.size, false, false, 0};
            QPainterPath captionText = lettering.line(line.text, style);
            captionText.translate(frame.centreX, line.top + lettering.capHeight(style));
            p.drawPath(captionText);
        }
    }
    return layers;
}

// Each layer's mean coverage of every picture pixel.
struct Coverages {
    std::vector<float> interior, land, graticule, blue, dark, caption;
};

Coverages reduceLayers(const Layers& layers, const Resolution& r) {
    return {reduce(layers.interior, r), reduce(layers.land, r), reduce(layers.graticule, r),
            reduce(layers.blue, r),     reduce(layers.dark, r), reduce(layers.caption, r)};
}

// One of the twelve map colours for every pixel, by what covers it.
QImage classify(const Coverages& cov, const Resolution& r) {
    QImage out(r.width(), r.height(), QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < r.width(); ++x) {
            const size_t i = size_t(y) * r.width() + x;
            Coverage c;
            c.interior = cov.interior[i];
            c.land = std::min(cov.land[i], cov.interior[i]);
            c.graticule = cov.graticule[i];
            c.blue = cov.blue[i];
            c.dark = cov.dark[i];
            c.caption = cov.caption[i];
            line[x] = 0xff000000 | toneFor(c);
        }
    }
    return out;
}

} // namespace

QImage EraRenderer::render(const EraSettings& era, int scale) const {
    if (scale < 1)
        throw std::runtime_error("scale must be 1 or more");
    const Resolution r{scale};
    const PlateRotations rotations(model_, era.age);
    const LandMasks land = drawLand(coastlines_, rotations, era, frame_, r);
    // Lettering is placed before the layers are drawn: the Equator is broken around the labels
    // that sit on it, and grid lines and coastlines are kept clear of all of them.
    const PlacedText text = placeLettering(era, rotations, frame_, lettering_);
    const Layers layers = drawLayers(era, land, text, frame_, lettering_, r);
    return classify(reduceLayers(layers, r), r);
}

} // namespace mapgen
