#pragma once

#include "map/Boundaries.h"
#include "map/CompareOutline.h"
#include "map/GeologicTime.h"
#include "map/MapRenderer.h"
#include "map/PinLayer.h"

#include "explorer/PinModel.h"

#include "exporting/MapExport.h"

#include "places/pin.h"
#include "places/place.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace drift {
class Model;
}

namespace explorer {

// The live map of the explorer: the plate model at any age, as a map of the whole Earth or as a
// globe the user turns by dragging it or with Shift and the arrow keys. The plain arrow keys are
// left to the window. Pins ride on their plates over the map; a click on land at any age drops one.
class MapView : public QWidget {
    Q_OBJECT
public:
    enum class Projection { Map, Globe };

    explicit MapView(QWidget* parent = nullptr);

    // nullptr draws nothing; not owned. The pins are made again on the new model: a pinned place
    // is found again on its plates (its plate may differ), a dropped pin keeps its present-day
    // point; one that falls on no plate of the new model stays, at sea.
    void setModel(const drift::Model* model);
    const drift::Model* model() const { return model_; }
    // The oldest age shown (the model's span, 410 until set); a later age comes back to it.
    void setOldestAge(double ageMa);
    double oldestAge() const { return oldest_; }
    void setAge(double ageMa); // any real age 0..oldestAge(); repaints
    double age() const;
    void setProjection(Projection projection);
    Projection projection() const;
    void setCentreLongitude(double degreesEast); // map view's centre meridian (default 25)
    double centreLongitude() const;

    // The point of the Earth the globe faces.
    void setGlobeCentre(double lonDegreesEast, double latDegreesNorth);
    double globeCentreLongitude() const { return globeLon_; }
    double globeCentreLatitude() const { return globeLat_; }

    const map::MapRenderer& renderer() const { return renderer_; }

    // How large the map's lettering is drawn, the pins' names and the age on the map with it
    // (1: as the map's size asks).
    void setTextScale(double factor);
    double textScale() const { return renderer_.textScale(); }
    // The age and its period lettered large in a corner of the map, with a short line of the
    // caller's under them when given; placed before the names, so that none covers it.
    void setAgeOnMap(bool shown, const QString& extraLine = {});
    bool ageOnMap() const;
    // Where the time of the frames drawn goes, added to `timings` (not owned) until nullptr.
    void setFrameTimings(map::FrameTimings* timings) { renderer_.setTimings(timings); }

    // A second model whose land is outlined over the map at the same age and view, with a legend
    // naming the map's model (`ownName`) and it (`comparedName`). nullptr: none.
    void setCompareModel(const drift::Model* model, const QString& ownName = {},
                         const QString& comparedName = {});
    const drift::Model* compareModel() const { return compare_.model(); }
    // The view as the renderer draws it.
    map::Viewpoint viewpoint() const;

    // Today's coastlines as a ghost, the latitudes named, and the key of the symbols shown, in
    // the corner where it covers least (with a compared model it names both, in place of the
    // strip under the map). None by default.
    void setOverlays(const exporting::Overlays& overlays);
    const exporting::Overlays& overlays() const { return overlays_; }
    // Draws the model's plate boundaries, where the program carries them, and says which plate
    // is under the pointer and how it moves (message()).
    void setBoundariesShown(bool shown);
    bool boundariesShown() const { return boundariesShown_; }
    // The boundaries drawn; null while they are not shown or the model has none.
    const map::Boundaries* boundaries() const { return boundaries_.get(); }
    // What a point of the widget lies on, as message() says it; empty off the map, or while the
    // boundaries are not shown.
    QString plateMessageAt(QPointF widgetPoint) const;

    // The pins drawn over the map; the Places panel edits them there. The methods below that
    // name pins forward to it.
    PinModel& pinModel() { return pins_; }
    const PinModel& pinModel() const { return pins_; }
    const std::vector<places::Pin>& pins() const { return pins_.pins(); }
    void setPins(std::vector<places::Pin> pins) { pins_.setPins(std::move(pins)); }
    // `place`: the place the pin stands for, found again when the model changes. A map holds at
    // most places::kMaxPins: past them the pin is not added, the map says why, and the answer is
    // false. So is it for a place pinned already.
    bool addPin(places::Pin pin, std::optional<places::Place> place = {}) {
        return pins_.add(std::move(pin), std::move(place)).outcome == PinModel::Outcome::Added;
    }
    void removePin(int index) { pins_.remove(index); } // out of range does nothing
    // Gives a pin a name of its own; its place, track and selection stay.
    void renamePin(int index, const QString& label) { pins_.rename(index, label); }
    // The pin that stands for `place`, pinned from the list of places; -1 when there is none.
    int pinOf(const places::Place& place) const { return pins_.indexOf(place); }
    // Whether a pin's track is drawn (off for a new pin).
    void setTrackShown(int index, bool shown) { pins_.setTrackShown(index, shown); }
    bool trackShown(int index) const { return pins_.trackShown(index); }
    // The pin marked as selected on the map; -1 for none (out of range is none).
    void setSelectedPin(int index);
    int selectedPin() const { return selected_; }
    // The tracks shown and the selection, as the map draws them.
    map::PinOptions pinOptions() const;

    // Whether the pin has a place at the age shown (on its land, or where its plate was) that
    // does not show in the view drawn: beyond the map's edge or on the far side of the globe.
    bool pinOutOfView(int index) const;

    // The point of the Earth under a point of the widget, in the view drawn; empty off the map.
    std::optional<drift::GeoPoint> pointAt(QPointF widgetPoint) const;
    // What a click at `widgetPoint` does: drops a pin where there is land at the age drawn, or
    // says why not. Answers whether a pin was dropped.
    bool dropPinAt(QPointF widgetPoint);

    // Where the Earth is drawn: the whole view, less a strip at the bottom for the legend while a
    // second model is outlined.
    QRectF mapRect() const;
    // The map as it is drawn on the screen, without the selection's ring: the same view, names
    // and pins in the same places, at the widget's size and device pixel ratio.
    QImage shownImage();

    QSize sizeHint() const override;

Q_SIGNALS:
    void globeCentreChanged(double lonDegreesEast, double latDegreesNorth);
    void centreLongitudeChanged(double degreesEast);
    // The projection, the centre or the size changed: what shows where may have changed.
    void viewChanged();
    // Any change to the pins (as PinModel::changed).
    void pinsChanged();
    // A line for the status bar, such as why a click made no pin.
    void message(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void describe();
    void paintMap(QPainter& painter, const map::PinOptions& options);
    bool dropPin(QPointF widgetPoint, const map::Viewpoint& view);

    map::MapRenderer renderer_;
    map::CompareOutline compare_;
    void loadBoundaries();
    bool boundariesShown_ = false;
    std::shared_ptr<map::Boundaries> boundaries_;
    QString plateMessage_;
    QString ownName_, comparedName_;
    exporting::Overlays overlays_;
    const drift::Model* model_ = nullptr;
    double oldest_ = map::oldestAge;
    double age_ = 0;
    Projection projection_ = Projection::Map;
    double centreLon_ = 25;
    double globeLon_ = 25, globeLat_ = 0;
    bool dragging_ = false;
    QPoint dragFrom_;
    double dragLon_ = 0, dragLat_ = 0;
    // A press that becomes a click unless the pointer moves away before it is released.
    bool pressed_ = false;
    bool moved_ = false;
    QPointF pressAt_;
    map::Viewpoint pressView_;
    PinModel pins_;
    int selected_ = -1;
    int dropped_ = 0; // pins dropped by clicking, for their names
};

} // namespace explorer
