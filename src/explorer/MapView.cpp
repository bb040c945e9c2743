// Stands in for the map drawing until the drift engine joins the build: it
// keeps what it is given and fills its rectangle with the sea's colour.
#include "explorer/MapView.h"

#include <QPainter>

namespace explorer {

MapView::MapView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(320, 200);
}

void MapView::setModel(const drift::Model* model) {
    m_model = model;
    update();
}

void MapView::setAge(double ageMa) {
    m_age = ageMa;
    update();
}

double MapView::age() const {
    return m_age;
}

void MapView::setProjection(Projection projection) {
    m_projection = projection;
    update();
}

MapView::Projection MapView::projection() const {
    return m_projection;
}

void MapView::setCentreLongitude(double degreesEast) {
    m_centreLongitude = degreesEast;
    update();
}

double MapView::centreLongitude() const {
    return m_centreLongitude;
}

void MapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_model ? QColor(0x4a, 0x7f, 0xb5) : palette().window().color());
}

} // namespace explorer
