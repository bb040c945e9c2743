#include "MapView.h"

#include "drift/model.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace explorer {

namespace {

constexpr double kOldestAge = 410;
// How far one press of Shift and an arrow key turns the globe or moves the centre meridian.
constexpr double kKeyStep = 10;

double wrapped(double lon) {
    double w = std::fmod(lon + 180.0, 360.0);
    if (w < 0)
        w += 360.0;
    return w - 180.0;
}

QString degrees(double value, char positive, char negative) {
    const long rounded = std::lround(value);
    if (rounded == 0)
        return QStringLiteral("0°");
    return QStringLiteral("%1° %2")
        .arg(std::abs(rounded))
        .arg(QLatin1Char(rounded > 0 ? positive : negative));
}

} // namespace

MapView::MapView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Map"));
    describe();
}

void MapView::setModel(const drift::Model* model) {
    model_ = model;
    renderer_.setModel(model);
    update();
}

void MapView::setAge(double ageMa) {
    if (std::isnan(ageMa))
        return;
    ageMa = std::clamp(ageMa, 0.0, kOldestAge);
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
    describe();
    update();
}

MapView::Projection MapView::projection() const {
    return projection_;
}

void MapView::setCentreLongitude(double degreesEast) {
    if (!std::isfinite(degreesEast))
        return;
    degreesEast = wrapped(degreesEast);
    if (degreesEast == centreLon_)
        return;
    centreLon_ = degreesEast;
    describe();
    update();
    Q_EMIT centreLongitudeChanged(centreLon_);
}

double MapView::centreLongitude() const {
    return centreLon_;
}

void MapView::setGlobeCentre(double lonDegreesEast, double latDegreesNorth) {
    if (!std::isfinite(lonDegreesEast) || !std::isfinite(latDegreesNorth))
        return;
    lonDegreesEast = wrapped(lonDegreesEast);
    latDegreesNorth = std::clamp(latDegreesNorth, -90.0, 90.0);
    if (lonDegreesEast == globeLon_ && latDegreesNorth == globeLat_)
        return;
    globeLon_ = lonDegreesEast;
    globeLat_ = latDegreesNorth;
    describe();
    update();
    Q_EMIT globeCentreChanged(globeLon_, globeLat_);
}

Viewpoint MapView::viewpoint() const {
    if (projection_ == Projection::Globe)
        return {Viewpoint::Kind::Globe, globeLon_, globeLat_};
    return {Viewpoint::Kind::Map, centreLon_, 0};
}

QSize MapView::sizeHint() const {
    return {2 * drift::MapFrame::kWidth, 2 * drift::MapFrame::kHeight};
}

void MapView::describe() {
    const long age = std::lround(age_);
    const QString when =
        age == 0
            ? QStringLiteral("the present day")
            : QStringLiteral("%1 million years ago").arg(age_, 0, 'f', age_ == double(age) ? 0 : 1);
    setAccessibleDescription(
        projection_ == Projection::Map
            ? QStringLiteral("World map at %1, centred on %2")
                  .arg(when, degrees(centreLon_, 'E', 'W'))
            : QStringLiteral("Globe at %1, facing %2, %3")
                  .arg(when, degrees(globeLat_, 'N', 'S'), degrees(globeLon_, 'E', 'W')));
}

void MapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!model_) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    renderer_.paint(painter, QRectF(rect()), age_, viewpoint());
}

void MapView::mousePressEvent(QMouseEvent* event) {
    if (projection_ != Projection::Globe || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    dragFrom_ = event->position().toPoint();
    dragLon_ = globeLon_;
    dragLat_ = globeLat_;
    event->accept();
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // The surface follows the pointer: a drag across the globe's radius turns it by a radian.
    const double radius = MapRenderer::globeFor(QRectF(rect()), viewpoint()).radius();
    if (radius <= 0)
        return;
    const QPoint d = event->position().toPoint() - dragFrom_;
    const double perPixel = 180.0 / std::numbers::pi / radius;
    setGlobeCentre(dragLon_ - d.x() * perPixel, dragLat_ + d.y() * perPixel);
    event->accept();
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging_ && event->button() == Qt::LeftButton) {
        dragging_ = false;
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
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
