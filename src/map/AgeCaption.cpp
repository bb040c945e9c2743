#include "AgeCaption.h"

#include "Events.h"
#include "GeologicTime.h"

#include "drift/palette.h"
#include "raster/Raster.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace map {

namespace {

// The age's line, as high as this part of the map's height at a text scale of 1; the period's
// and the caller's lines smaller, under it.
constexpr double kAgeHeight = 0.065;
constexpr double kPeriodSize = 0.55;
constexpr double kExtraSize = 0.42;
// Never wider than this part of the map, however large the lettering asked for.
constexpr double kMostWidth = 0.45;
// Room kept from the map's edges and about the lettering, in parts of the age's height.
constexpr double kMargin = 0.3;
constexpr double kHalo = 0.12;

QFont captionFont(double pixels, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setBold(bold);
    font.setKerning(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The lines, left aligned, top left at (0, 0): the age's, the period's (up to `heading`), then
// the caller's.
QPainterPath letter(const QStringList& lines, qsizetype heading, double agePixels) {
    QPainterPath block;
    double top = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double size = agePixels * (i == 0 ? 1.0 : i < heading ? kPeriodSize : kExtraSize);
        const QFont font = captionFont(size, i == 0);
        const QFontMetricsF metrics(font);
        QPainterPath line;
        line.addText(0, top + metrics.ascent(), font, lines[i]);
        block.addPath(line);
        top += metrics.lineSpacing();
    }
    return block;
}

// A line broken between words into lines no wider than `width` in `font`, so that a long line
// does not shrink the age above it; a word wider than that stands on a line of its own.
QStringList wrapped(const QString& text, const QFont& font, double width) {
    const QFontMetricsF metrics(font);
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

} // namespace

QStringList AgeCaptionLayer::linesFor(double ageMa) {
    const long age = std::lround(ageMa);
    if (age == 0)
        return {ageInWords(ageMa)};
    return {QCoreApplication::translate("AgeCaption", "%1 Ma").arg(age),
            nameOf(periodNamedAt(ageMa))};
}

void AgeCaptionLayer::setShown(bool shown, const QString& extraLine) {
    shown_ = shown;
    extra_ = extraLine;
}

void AgeCaptionLayer::addLabels(const FrameContext& c, std::vector<LabelRequest>& requests) {
    box_.reset();
    if (!shown_ || c.target.isEmpty()) {
        made_.reset();
        text_ = QPainterPath();
        halo_ = QPainterPath();
        return;
    }
    QStringList lines = linesFor(c.ageMa);
    const double textScale = c.textScale > 0 && std::isfinite(c.textScale) ? c.textScale : 1;
    // The lettering and its halo are outlines made by the font engine and the stroker, which
    // cost more than the rest of a frame's labelling: kept while the lines and the room for
    // them stay the same (a drag, a pause, an age that rounds to the same).
    const MadeFor key{lines, extra_, textScale, c.target};
    if (!made_ || !(*made_ == key)) {
        made_ = key;
        const qsizetype heading = lines.size();
        words_ = extra_.isEmpty() ? lines.join(QLatin1Char(' '))
                                  : lines.join(QLatin1Char(' ')) + QLatin1Char(' ') + extra_;
        double pixels = std::max(8.0, kAgeHeight * c.target.height() * textScale);
        // Narrower than its share of the map, whatever the scale: the caller's line is broken
        // to that width, and only an age and period wider than it make the whole smaller.
        const double most = kMostWidth * c.target.width();
        if (!extra_.isEmpty())
            lines += wrapped(extra_, captionFont(pixels * kExtraSize, false), most);
        QPainterPath text = letter(lines, heading, pixels);
        if (text.boundingRect().right() > most) {
            pixels *= most / text.boundingRect().right();
            text = letter(lines, heading, pixels);
        }
        const double margin = kMargin * pixels;
        const QRectF ink = text.boundingRect();
        text.translate(c.target.left() + margin - ink.left(), c.target.top() + margin - ink.top());
        // The halo is the lettering's outline widened on both sides: filled under the
        // lettering, it is the lettering grown by its width, with no union of the two shapes
        // made (the lettering's own edge lies well inside the widened outline).
        QPainterPathStroker stroker;
        stroker.setWidth(2 * kHalo * pixels);
        stroker.setJoinStyle(Qt::RoundJoin);
        halo_ = stroker.createStroke(text);
        ++madeCount_;
        text_ = text;
        const double room = kHalo * pixels;
        asked_ =
            halo_.boundingRect().united(text_.boundingRect()).adjusted(-room, -room, room, room);
    }

    LabelRequest r;
    r.key = QStringLiteral("age caption");
    r.kind = LabelClass::Pin;
    r.box = asked_.translated(-asked_.topLeft());
    r.places = {asked_.topLeft()};
    r.fixed = true;
    requests.push_back(std::move(r));
}

void AgeCaptionLayer::acceptLabels(std::span<const LabelRequest>,
                                   std::span<const LabelPlacement> placed,
                                   std::vector<Lettering>& lettering) {
    if (placed.empty())
        return;
    box_ = placed.front().box;
    lettering.push_back({words_, LabelClass::Pin, *box_, true, 0, {}});
}

void AgeCaptionLayer::paint(QPainter& painter, const FrameContext&, const FramePart&) const {
    if (!box_)
        return;
    const QTransform device = painter.deviceTransform();
    const bool raster =
        painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster &&
        device.type() <= QTransform::TxScale && device.m11() == device.m22() && device.m11() > 0;
    if (!raster) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(halo_, QColor::fromRgb(drift::colour::kSurround));
        painter.fillPath(text_, QColor::fromRgb(drift::colour::kInk));
        painter.restore();
        return;
    }
    // On a raster device the caption is drawn by the scan converter into a picture of its own,
    // kept while the lettering and its place on the device stay the same, and laid on pixel for
    // pixel: QPainter's fill of the widened outline costs more than the whole map.
    const QRect pixels = device.mapRect(*box_).toAlignedRect();
    if (picture_.isNull() || !(pictureFor_ == device) || picturePixels_ != pixels ||
        pictureOf_ != madeCount_) {
        pictureFor_ = device;
        picturePixels_ = pixels;
        pictureOf_ = madeCount_;
        picture_ = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        picture_.fill(Qt::transparent);
        const QTransform toPicture =
            device * QTransform::fromTranslate(-pixels.left(), -pixels.top());
        raster::Scene scene;
        scene.reset(picture_.width(), picture_.height());
        std::vector<raster::Point> points;
        std::vector<std::size_t> ends;
        const auto addPath = [&](const QPainterPath& path, std::uint32_t colour) {
            points.clear();
            ends.clear();
            for (const QPolygonF& ring : path.toSubpathPolygons(toPicture)) {
                for (const QPointF& p : ring)
                    points.push_back({p.x(), p.y()});
                ends.push_back(points.size());
            }
            scene.fill({points, ends},
                       path.fillRule() == Qt::WindingFill ? raster::FillRule::NonZero
                                                          : raster::FillRule::EvenOdd,
                       raster::Paint::solid(0xff000000u | colour));
        };
        addPath(halo_, drift::colour::kSurround);
        addPath(text_, drift::colour::kInk);
        raster::Rasterizer(1).draw(scene, {reinterpret_cast<std::uint32_t*>(picture_.bits()),
                                           picture_.width(), picture_.height(),
                                           picture_.bytesPerLine(), 0});
    }
    // Laid on in the painter's own coordinates, one pixel of the picture to a device pixel: a
    // widget's painter adds its offset in the window after any transform.
    picture_.setDevicePixelRatio(device.m11());
    painter.drawImage(device.inverted().map(QPointF(pixels.topLeft())), picture_);
    picture_.setDevicePixelRatio(1);
}

} // namespace map
