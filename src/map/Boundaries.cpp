#include "map/Boundaries.h"

#include "drift/qt/io.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace map {

namespace {

// The topologies the program carries, by the catalogue's model id.
QString resourceOf(const QString& modelId) {
    return QStringLiteral(":/plates/%1.bin").arg(modelId);
}

plates::Rotations rotationsOf(const drift::RotationModel& model) {
    std::vector<plates::RotationRow> rows;
    rows.reserve(model.rows().size());
    for (const drift::RotationRow& r : model.rows())
        rows.push_back({r.plate, r.age, r.poleLat, r.poleLon, r.angle, r.fixedPlate});
    return plates::Rotations(rows);
}

drift::GeoPoint geoOf(plates::Vec3 v) {
    return {plates::longitudeOf(v), plates::latitudeOf(v)};
}

// How far towards the over-riding plate the teeth's reference point lies, in radians.
constexpr double kSideStep = 0.002;

QColor colourOf(plates::Kind kind) {
    switch (kind) {
    case plates::Kind::Ridge:
        return {200, 30, 40};
    case plates::Kind::Subduction:
        return {40, 40, 150};
    case plates::Kind::Transform:
        return {20, 125, 70};
    case plates::Kind::Other:
        break;
    }
    return {95, 95, 95};
}

QPen penOf(plates::Kind kind, double unit) {
    QPen pen(colourOf(kind), std::max(1.0, (kind == plates::Kind::Other ? 0.7 : 1.0) * unit));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    if (kind == plates::Kind::Other)
        pen.setStyle(Qt::DashLine);
    return pen;
}

QString kindName(plates::Kind kind) {
    switch (kind) {
    case plates::Kind::Ridge:
        return QCoreApplication::translate("Boundaries", "Mid-ocean ridge");
    case plates::Kind::Subduction:
        return QCoreApplication::translate("Boundaries", "Subduction zone");
    case plates::Kind::Transform:
        return QCoreApplication::translate("Boundaries", "Transform fault");
    case plates::Kind::Other:
        break;
    }
    return QCoreApplication::translate("Boundaries", "Other boundary");
}

} // namespace

bool Boundaries::available(const QString& modelId) {
    return !modelId.isEmpty() && QFile::exists(resourceOf(modelId));
}

std::shared_ptr<Boundaries> Boundaries::forModel(const drift::Model& model) {
    static std::mutex mutex;
    static std::map<QString, std::shared_ptr<Boundaries>> loaded;
    const std::lock_guard lock(mutex);
    const QString id = drift::qt::idOf(model);
    if (const auto it = loaded.find(id); it != loaded.end())
        return it->second;
    if (!available(id))
        return nullptr;
    QFile file(resourceOf(id));
    if (!file.open(QIODevice::ReadOnly))
        throw drift::ModelError("cannot read the plate boundaries of " + model.id());
    const QByteArray bytes = file.readAll();
    try {
        auto boundaries = std::make_shared<Boundaries>(
            plates::Topology::unpack({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                      std::size_t(bytes.size())}),
            model.rotations());
        loaded[id] = boundaries;
        return boundaries;
    } catch (const plates::DataError& e) {
        throw drift::ModelError(e.what());
    }
}

Boundaries::Boundaries(plates::Topology topology, const drift::RotationModel& rotations)
    : topology_(std::move(topology)), rotations_(rotationsOf(rotations)),
      resolver_(topology_, rotations_) {}

Boundaries::~Boundaries() {
    stop_ = true;
    if (prefetching_.joinable())
        prefetching_.join();
}

void Boundaries::prefetch() {
    const std::lock_guard lock(mutex_);
    if (prefetching_.joinable())
        return;
    prefetching_ = std::thread([this] {
        for (int age = 0; age <= int(topology_.oldestAge) && !stop_; ++age)
            (void)linesAt(age);
    });
}

std::shared_ptr<const std::vector<Boundaries::Line>> Boundaries::linesAt(double ageMa) const {
    const int age = int(std::lround(std::max(0.0, ageMa)));
    {
        const std::lock_guard lock(mutex_);
        if (const auto it = lines_.find(age); it != lines_.end())
            return it->second;
    }
    auto resolution = std::make_shared<const plates::Resolution>(resolver_.resolve(age));
    auto lines = std::make_shared<std::vector<Line>>();
    lines->reserve(resolution->lines.size());
    for (const plates::BoundaryLine& l : resolution->lines) {
        Line line;
        line.kind = l.kind;
        line.polarity = l.polarity;
        line.points.reserve(l.points.size());
        for (std::size_t i = 0; i < l.points.size(); ++i) {
            line.points.push_back(geoOf(l.points[i]));
            if (const auto side = plates::overridingSide(l, i))
                line.overriding.push_back(
                    geoOf(plates::normalized(l.points[i] + kSideStep * *side)));
        }
        if (line.overriding.size() != line.points.size())
            line.overriding.clear();
        lines->push_back(std::move(line));
    }
    const std::lock_guard lock(mutex_);
    return lines_.emplace(age, std::move(lines)).first->second;
}

std::optional<Boundaries::PlateInfo> Boundaries::plateAt(drift::GeoPoint at, double ageMa) const {
    const int age = int(std::lround(std::max(0.0, ageMa)));
    std::shared_ptr<const plates::Resolution> resolution;
    {
        const std::lock_guard lock(mutex_);
        if (last_ && last_->age == age)
            resolution = last_;
    }
    if (!resolution) {
        resolution = std::make_shared<const plates::Resolution>(resolver_.resolve(age));
        const std::lock_guard lock(mutex_);
        last_ = resolution;
    }
    const plates::Vec3 p = plates::fromLatLon(at.lat, at.lon);
    const plates::PlateRing* ring = resolution->plateAt(p);
    if (!ring)
        return std::nullopt;
    PlateInfo info;
    info.plate = ring->plate;
    info.name = QString::fromStdString(resolver_.nameOf(ring->plate));
    info.motion = resolver_.motion(ring->plate, p, age);
    return info;
}

QString Boundaries::describe(const PlateInfo& info) {
    const QString plate =
        info.name.isEmpty() ? QCoreApplication::translate("Boundaries", "Plate %1").arg(info.plate)
                            : QCoreApplication::translate("Boundaries", "%1 plate (%2)",
                                                          "a plate's name and number")
                                  .arg(info.name)
                                  .arg(info.plate);
    if (!info.motion)
        return plate;
    // Eight points of the compass, clockwise from north.
    static const char* const kPoints[] = {
        QT_TRANSLATE_NOOP("Boundaries", "north"), QT_TRANSLATE_NOOP("Boundaries", "north-east"),
        QT_TRANSLATE_NOOP("Boundaries", "east"),  QT_TRANSLATE_NOOP("Boundaries", "south-east"),
        QT_TRANSLATE_NOOP("Boundaries", "south"), QT_TRANSLATE_NOOP("Boundaries", "south-west"),
        QT_TRANSLATE_NOOP("Boundaries", "west"),  QT_TRANSLATE_NOOP("Boundaries", "north-west")};
    const int point = int(std::lround(info.motion->bearing / 45)) % 8;
    return QCoreApplication::translate("Boundaries", "%1, moving %L2 cm a year towards the %3")
        .arg(plate)
        .arg(info.motion->cmPerYear, 0, 'f', 1)
        .arg(QCoreApplication::translate("Boundaries", kPoints[point]));
}

QString Boundaries::weakDataNote() {
    return QCoreApplication::translate(
        "Boundaries", "Plate boundaries in the Pacific basin before about 150 million years ago "
                      "are uncertain: their ridges lay between plates that no longer exist.");
}

void BoundaryLayer::prepare(const FrameContext& context) {
    lines_ = boundaries_ ? boundaries_->linesAt(context.ageMa) : nullptr;
}

void BoundaryLayer::paint(QPainter& painter, const FrameContext& c, const FramePart&) const {
    if (!lines_ || c.target.isEmpty())
        return;
    const Viewport& viewport = c.viewport;
    const double unit = std::max(0.6, viewport.scale());
    // A line that jumps farther than this between two points has crossed the map's seam.
    const double seam = 0.3 * std::max(c.target.width(), c.target.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(c.target, Qt::IntersectClip);
    const QPainterPath outline = viewport.outline();
    if (!outline.isEmpty())
        painter.setClipPath(outline, Qt::IntersectClip);
    for (const Boundaries::Line& line : *lines_) {
        painter.setPen(penOf(line.kind, unit));
        painter.setBrush(Qt::NoBrush);
        QPolygonF piece;
        std::vector<std::optional<QPointF>> at(line.points.size());
        for (std::size_t i = 0; i < line.points.size(); ++i) {
            at[i] = viewport.project(line.points[i]);
            const bool joins =
                at[i] && !piece.isEmpty() && QLineF(piece.constLast(), *at[i]).length() < seam;
            if (!joins) {
                if (piece.size() > 1)
                    painter.drawPolyline(piece);
                piece.clear();
            }
            if (at[i])
                piece.append(*at[i]);
        }
        if (piece.size() > 1)
            painter.drawPolyline(piece);
        if (line.overriding.empty())
            continue;
        // Teeth on the over-riding plate's side, one every few picture pixels along the line.
        const double spacing = 9 * unit, size = 3 * unit;
        painter.setPen(Qt::NoPen);
        painter.setBrush(colourOf(line.kind));
        double run = spacing / 2;
        for (std::size_t i = 1; i < line.points.size(); ++i) {
            if (!at[i] || !at[i - 1])
                continue;
            const QPointF a = *at[i - 1], b = *at[i];
            const double length = QLineF(a, b).length();
            if (length >= seam || length == 0)
                continue;
            const auto side = viewport.project(line.overriding[i]);
            if (!side)
                continue;
            const QPointF along = (b - a) / length;
            QPointF out = *side - b;
            const double outLength = std::hypot(out.x(), out.y());
            if (outLength == 0)
                continue;
            out /= outLength;
            for (double d = run; d < length; d += spacing) {
                const QPointF base = a + along * d;
                const QPointF tooth[3] = {base - along * size * 0.6, base + along * size * 0.6,
                                          base + out * size};
                painter.drawPolygon(tooth, 3);
                run = d + spacing - length;
            }
            if (run >= length)
                run -= length;
        }
    }
    painter.restore();
    paintLegend(painter, c.target);
}

void BoundaryLayer::paintLegend(QPainter& painter, const QRectF& target) {
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(int(std::clamp(target.height() / 45, 8.0, 14.0)));
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const plates::Kind kinds[] = {plates::Kind::Ridge, plates::Kind::Subduction,
                                  plates::Kind::Transform, plates::Kind::Other};
    double textWidth = 0;
    for (const plates::Kind k : kinds)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(kindName(k)));
    const double line = metrics.height(), gap = line * 0.4, swatch = line * 1.6;
    const QSizeF size(gap + swatch + gap + textWidth + gap, gap + 4 * line + gap);
    const QRectF box(target.right() - size.width() - gap, target.top() + gap, size.width(),
                     size.height());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 120, 120), 1));
    painter.setBrush(QColor(255, 255, 255, 225));
    painter.drawRect(box);
    double y = box.top() + gap;
    for (const plates::Kind k : kinds) {
        const double mid = y + line / 2;
        const double unit = std::max(1.0, line / 10);
        painter.setPen(penOf(k, unit));
        painter.drawLine(QPointF(box.left() + gap, mid), QPointF(box.left() + gap + swatch, mid));
        if (k == plates::Kind::Subduction) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colourOf(k));
            for (double x = box.left() + gap + swatch * 0.25; x < box.left() + gap + swatch;
                 x += swatch * 0.5) {
                const QPointF tooth[3] = {
                    {x - 2 * unit, mid}, {x + 2 * unit, mid}, {x, mid - 3.5 * unit}};
                painter.drawPolygon(tooth, 3);
            }
        }
        painter.setPen(QColor(30, 30, 30));
        painter.drawText(QRectF(box.left() + gap + swatch + gap, y, textWidth + gap, line),
                         Qt::AlignLeft | Qt::AlignVCenter, kindName(k));
        y += line;
    }
    painter.restore();
}

} // namespace map
