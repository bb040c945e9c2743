#pragma once

#include "map/MapRenderer.h"

#include <QPoint>
#include <QWidget>

namespace drift {
class Model;
}

namespace explorer {

// The live map of the explorer: the plate model at any age, as the pictures' map or as a globe
// the user turns by dragging it or with Shift and the arrow keys. The plain arrow keys are left
// to the window.
class MapView : public QWidget {
    Q_OBJECT
public:
    enum class Projection { Map, Globe };

    explicit MapView(QWidget* parent = nullptr);

    void setModel(const drift::Model* model); // nullptr draws nothing; not owned
    void setAge(double ageMa);                // any real age 0..410; repaints
    double age() const;
    void setProjection(Projection projection);
    Projection projection() const;
    void setCentreLongitude(double degreesEast); // map view's centre meridian (default 25)
    double centreLongitude() const;

    // The point of the Earth the globe faces.
    void setGlobeCentre(double lonDegreesEast, double latDegreesNorth);
    double globeCentreLongitude() const { return globeLon_; }
    double globeCentreLatitude() const { return globeLat_; }

    const MapRenderer& renderer() const { return renderer_; }
    // The view as the renderer draws it.
    Viewpoint viewpoint() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void globeCentreChanged(double lonDegreesEast, double latDegreesNorth);
    void centreLongitudeChanged(double degreesEast);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void describe();

    MapRenderer renderer_;
    const drift::Model* model_ = nullptr;
    double age_ = 0;
    Projection projection_ = Projection::Map;
    double centreLon_ = 25;
    double globeLon_ = 25, globeLat_ = 0;
    bool dragging_ = false;
    QPoint dragFrom_;
    double dragLon_ = 0, dragLat_ = 0;
};

} // namespace explorer
