#include "MapView.h"

#include "map/AgeCaption.h"
#include "map/Legend.h"
#include "map/PinLayer.h"
#include "map/Viewport.h"

#include "drift/geometry.h"
#include "drift/model.h"
#include "drift/palette.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace explorer {

namespace {

// How far one press of Shift and an arrow key turns the globe or moves the centre meridian.
constexpr double kKeyStep = 10;

QString degrees(double value, const QString& positive, const QString& negative) {
    const long rounded = std::lround(value);
    if (rounded == 0)
        return QStringLiteral("0°");
    return QStringLiteral("%1° %2").arg(std::abs(rounded)).arg(rounded > 0 ? positive : negative);
}

} // namespace

MapView::MapView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Map"));
    describe();
    // The selection follows its pin; a new set of pins has none.
    connect(&pins_, &PinModel::removed, this, [this](int index) {
        if (selected_ == index)
            selected_ = -1;
        else if (selected_ > index)
            --selected_;
    });
    connect(&pins_, &PinModel::reset, this, [this] { selected_ = -1; });
    connect(&pins_, &PinModel::full, this, [this] {
        Q_EMIT message(tr("A map holds at most %n pins: remove one to add another.", nullptr,
                          places::kMaxPins));
    });
    connect(&pins_, &PinModel::changed, this, [this] {
        update();
        Q_EMIT pinsChanged();
    });
}

void MapView::setModel(const drift::Model* model) {
    if (model == model_)
        return;
    model_ = model;
    renderer_.setModel(model);
    if (model_)
        pins_.remakeOn(*model_);
    loadBoundaries();
    update();
}

void MapView::setOldestAge(double ageMa) {
    if (!(ageMa > 0) || ageMa == oldest_)
        return;
    oldest_ = ageMa;
    if (age_ > oldest_)
        setAge(oldest_);
}

void MapView::setCompareModel(const drift::Model* model, const QString& ownName,
                              const QString& comparedName) {
    compare_.setModel(model);
    ownName_ = ownName;
    comparedName_ = comparedName;
    update();
}

void MapView::setTextScale(double factor) {
    if (factor == renderer_.textScale())
        return;
    renderer_.setTextScale(factor);
    update();
}

void MapView::setAgeOnMap(bool shown, const QString& extraLine) {
    map::AgeCaptionLayer& caption = renderer_.ageCaption();
    if (caption.shown() == shown && caption.extraLine() == extraLine)
        return;
    caption.setShown(shown, extraLine);
    update();
}

bool MapView::ageOnMap() const {
    return renderer_.ageCaption().shown();
}

void MapView::setAge(double ageMa) {
    if (std::isnan(ageMa))
        return;
    ageMa = std::clamp(ageMa, 0.0, oldest_);
    if (ageMa == age_)
        return;
    age_ = ageMa;
    describe();
    update();
}

double MapView::age() const {
    return age_;
}

void MapView::setProjection(Projection projection) {
    if (projection == projection_)
        return;
    projection_ = projection;
    dragging_ = false;
    pressed_ = false;
    describe();
    update();
    Q_EMIT viewChanged();
}

MapView::Projection MapView::projection() const {
    return projection_;
}

void MapView::setCentreLongitude(double degreesEast) {
    if (!std::isfinite(degreesEast))
        return;
    degreesEast = drift::wrapLongitude(degreesEast);
    if (degreesEast == centreLon_)
        return;
    centreLon_ = degreesEast;
    describe();
    update();
    Q_EMIT centreLongitudeChanged(centreLon_);
    Q_EMIT viewChanged();
}

double MapView::centreLongitude() const {
    return centreLon_;
}

void MapView::setGlobeCentre(double lonDegreesEast, double latDegreesNorth) {
    if (!std::isfinite(lonDegreesEast) || !std::isfinite(latDegreesNorth))
        return;
    lonDegreesEast = drift::wrapLongitude(lonDegreesEast);
    latDegreesNorth = std::clamp(latDegreesNorth, -90.0, 90.0);
    if (lonDegreesEast == globeLon_ && latDegreesNorth == globeLat_)
        return;
    globeLon_ = lonDegreesEast;
    globeLat_ = latDegreesNorth;
    describe();
    update();
    Q_EMIT globeCentreChanged(globeLon_, globeLat_);
    Q_EMIT viewChanged();
}

map::Viewpoint MapView::viewpoint() const {
    // The map as large as the view allows: it has no captions to make room for. The map shows
    // the whole Earth, where the pictures cut off a sixth of it.
    if (projection_ == Projection::Globe)
        return {map::Viewpoint::Kind::Globe, globeLon_, globeLat_, map::Viewpoint::Fit::Outline};
    return {map::Viewpoint::Kind::World, centreLon_, 0, map::Viewpoint::Fit::Outline};
}

QSize MapView::sizeHint() const {
    return {2 * drift::MapFrame::kWidth, 2 * drift::MapFrame::kHeight};
}

void MapView::describe() {
    // The compass points' letters.
    const QString north = tr("N"), south = tr("S"), east = tr("E"), west = tr("W");
    const long age = std::lround(age_);
    const QString when = age == 0 ? tr("the present day")
                         : age_ == double(age)
                             ? tr("%n million years ago", nullptr, static_cast<int>(age))
                             : tr("%L1 million years ago", "an age with a fraction, such as 1.5")
                                   .arg(age_, 0, 'f', 1);
    setAccessibleDescription(
        projection_ == Projection::Map
            ? tr("World map at %1, centred on %2").arg(when, degrees(centreLon_, east, west))
            : tr("Globe at %1, facing %2, %3")
                  .arg(when, degrees(globeLat_, north, south), degrees(globeLon_, east, west)));
}

void MapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintMap(painter, pinOptions());
}

void MapView::paintMap(QPainter& painter, const map::PinOptions& options) {
    if (!model_) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    const map::Viewpoint view = viewpoint();
    // The pins are lettered with the map's names, in one; drawn from the model, not copied.
    renderer_.pins().showPins(pins_.pins(), options);
    // The compared model's outline, under the lettering; nothing while it has no model.
    renderer_.setCompare(&compare_);
    if (compare_.model())
        painter.fillRect(rect(), QColor::fromRgb(drift::colour::kSurround));
    renderer_.setLayers(map::MapRenderer::AllLayers |
                        (overlays_.todayCoasts ? map::MapRenderer::TodayCoasts : 0) |
                        (overlays_.latitudes ? map::MapRenderer::Latitudes : 0));
    renderer_.paint(painter, mapRect(), age_, view);
    if (overlays_.legend) {
        // The key of what is shown, clear of the lettering, in the corner covering least.
        map::LegendContents contents;
        contents.modelName = ownName_;
        if (compare_.model())
            contents.comparedName = comparedName_;
        contents.todayCoasts = overlays_.todayCoasts;
        contents.latitudes = overlays_.latitudes;
        if (const map::PinGeometry* drawn = renderer_.pins().lastGeometry())
            contents.takePins(*drawn);
        const std::vector<map::LegendEntry> entries = map::legendEntries(contents);
        std::vector<QRectF> clear;
        for (const map::Lettering& lettered : renderer_.lettering())
            clear.push_back(lettered.box);
        const map::Viewport viewport(mapRect(), view);
        map::paintLegend(painter, mapRect(), map::legendBox(painter, viewport, entries, clear),
                         entries);
    } else if (compare_.model()) {
        // In the strip kept for it under the map, where it covers none of the Earth.
        map::CompareOutline::paintLegend(painter, QRectF(rect()), ownName_, comparedName_);
    }
}

void MapView::setOverlays(const exporting::Overlays& overlays) {
    if (overlays == overlays_)
        return;
    overlays_ = overlays;
    update();
}

QRectF MapView::mapRect() const {
    const QRectF whole(rect());
    if (!compare_.model() || overlays_.legend)
        return whole;
    return whole.adjusted(0, 0, 0, -map::CompareOutline::legendHeight(whole));
}

QImage MapView::shownImage() {
    const qreal ratio = devicePixelRatioF();
    QImage image((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    map::PinOptions options = pinOptions();
    options.selected = -1;
    paintMap(painter, options);
    painter.end();
    update();
    return image;
}

map::PinOptions MapView::pinOptions() const {
    map::PinOptions options;
    options.tracks = pins_.tracks();
    options.selected = selected_;
    options.oldestAge = oldest_;
    return options;
}

void MapView::setSelectedPin(int index) {
    if (index < 0 || !pins_.contains(index))
        index = -1;
    if (index == selected_)
        return;
    selected_ = index;
    update();
}

bool MapView::pinOutOfView(int index) const {
    if (!model_ || !pins_.contains(index))
        return false;
    const places::PinPosition position = pins_.pin(index).positionAt(*model_, age_);
    if (position.status != places::PinStatus::Placed &&
        position.status != places::PinStatus::NotYetFormed)
        return false;
    return !map::Viewport(QRectF(rect()), viewpoint()).project(position.at);
}

void MapView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Q_EMIT viewChanged();
}

std::optional<drift::GeoPoint> MapView::pointAt(QPointF widgetPoint) const {
    return map::unprojectOnView(mapRect(), viewpoint(), widgetPoint);
}

bool MapView::dropPinAt(QPointF widgetPoint) {
    return dropPin(widgetPoint, viewpoint());
}

bool MapView::dropPin(QPointF widgetPoint, const map::Viewpoint& view) {
    if (!model_)
        return false;
    const std::optional<drift::GeoPoint> clicked =
        map::unprojectOnView(mapRect(), view, widgetPoint);
    if (!clicked)
        return false;
    const places::Pin found = places::Pin::droppedAt(*model_, *clicked, age_);
    if (!found.plate()) {
        Q_EMIT message(found.describe(*model_, age_));
        return false;
    }
    // Named in the order they were dropped; the same point as the one found, with its name.
    const QString name = tr("Pin %1").arg(++dropped_);
    places::Pin pin = places::Pin::at(*model_, found.presentDay(), name);
    const QString dropped = tr("Dropped %1").arg(pin.describe(*model_, age_));
    if (!addPin(std::move(pin))) {
        --dropped_;
        return false;
    }
    Q_EMIT message(dropped);
    return true;
}

void MapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    moved_ = false;
    pressAt_ = event->position();
    pressView_ = viewpoint();
    event->accept();
    if (projection_ != Projection::Globe)
        return;
    dragging_ = true;
    dragFrom_ = event->position().toPoint();
    dragLon_ = globeLon_;
    dragLat_ = globeLat_;
}

void MapView::setBoundariesShown(bool shown) {
    if (shown == boundariesShown_)
        return;
    boundariesShown_ = shown;
    setMouseTracking(shown);
    plateMessage_.clear();
    loadBoundaries();
    update();
}

void MapView::loadBoundaries() {
    boundaries_.reset();
    if (boundariesShown_ && model_) {
        try {
            boundaries_ = map::Boundaries::forModel(*model_);
            if (boundaries_)
                boundaries_->prefetch();
        } catch (const std::exception& e) {
            Q_EMIT message(tr("The plate boundaries could not be read: %1")
                               .arg(QString::fromLocal8Bit(e.what())));
        }
    }
    renderer_.setBoundaries(boundaries_.get());
}

QString MapView::plateMessageAt(QPointF widgetPoint) const {
    if (!boundaries_)
        return {};
    const std::optional<drift::GeoPoint> at = pointAt(widgetPoint);
    if (!at)
        return {};
    const auto plate = boundaries_->plateAt(*at, age_);
    return plate ? map::Boundaries::describe(*plate)
                 : tr("No plate of the model resolves here at this age");
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    if (pressed_ &&
        (event->position() - pressAt_).manhattanLength() >= QApplication::startDragDistance())
        moved_ = true;
    if (boundaries_ && !dragging_) {
        // Which plate is under the pointer, said once for each plate it comes to.
        const QString said = plateMessageAt(event->position());
        if (!said.isEmpty() && said != plateMessage_)
            Q_EMIT message(said);
        plateMessage_ = said;
    }
    if (!dragging_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // The surface follows the pointer: a drag across the globe's radius turns it by a radian.
    const double radius = map::Viewport(mapRect(), viewpoint()).globe().radius();
    if (radius <= 0)
        return;
    const QPoint d = event->position().toPoint() - dragFrom_;
    const double perPixel = 180.0 / std::numbers::pi / radius;
    setGlobeCentre(dragLon_ - d.x() * perPixel, dragLat_ + d.y() * perPixel);
    event->accept();
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // A press and release in place is a click; one that moved was a drag (on the globe, a turn).
    pressed_ = false;
    dragging_ = false;
    if (!moved_ &&
        (event->position() - pressAt_).manhattanLength() < QApplication::startDragDistance())
        dropPin(pressAt_, pressView_);
    event->accept();
}

void MapView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The first click of the two dropped the pin; the second is not another press.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QWidget::mouseDoubleClickEvent(event);
}

void MapView::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() != Qt::ShiftModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    double east = 0, north = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        east = -kKeyStep;
        break;
    case Qt::Key_Right:
        east = kKeyStep;
        break;
    case Qt::Key_Up:
        north = kKeyStep;
        break;
    case Qt::Key_Down:
        north = -kKeyStep;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (projection_ == Projection::Globe) {
        setGlobeCentre(globeLon_ + east, globeLat_ + north);
    } else if (east != 0) {
        setCentreLongitude(centreLon_ + east);
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace explorer
