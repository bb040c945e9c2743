#pragma once

#include "Viewpoint.h"
#include "Viewport.h"

#include "atlas/labeller.h"

#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace map {

// Which lettering wins where two would cover one another: the pins, their names and their
// tracks' marks first, then the continents, the oceans, and last the Equator's name.
using atlas::LabelClass;

// One thing to letter: a box that may go at any of several places, in order of preference.
struct LabelRequest {
    QString key; // the same thing has the same key from frame to frame
    LabelClass kind = LabelClass::Continent;
    QRectF box; // about (0, 0): where the box lies when lettered at a place
    std::vector<QPointF> places;
    // Whether the box may go at places[i], beyond room and the visible map (over its own land,
    // over open sea...); none takes every place. Asked again of a place kept from the frame
    // before: a place that no longer suits is left.
    std::function<bool(std::size_t)> suits;
    // A box that must be placed where it is asked (a pin's mark, a stretch of a track): it is
    // placed at places[0] whatever it covers and wherever it lies (the caller has chosen to draw
    // it), and nothing placed later covers it.
    bool fixed = false;
    // Room kept between this box and other lettering (not marks), so that two names never read
    // as one: the larger of the two boxes' spacings.
    double spacing = 0;
    // From this place on, the box is joined to `anchor` by a leader (see leaderLine), which the
    // labelling step keeps clear of other lettering and marks as it keeps the box.
    std::size_t leaderFrom = std::size_t(-1);
    // What the box belongs to: a pin's mark; none for a name. When its place must change while
    // the map plays, it goes to the good place nearest where it was about its anchor (on the
    // same side of a pin's mark, a name where it was), those without a leader first.
    QPointF anchor;
    double leaderInset = 0; // the leader starts this far out from the anchor
};

// The leader from a mark at `anchor` to a box set off from it: from `inset` out from the anchor
// to the nearest point of the box. Null when the box is no further than that from the anchor.
QLineF leaderLine(const QRectF& box, QPointF anchor, double inset);

struct LabelPlacement {
    std::size_t request = 0; // into the requests of the provider that asked
    std::size_t place = 0;   // into its places
    QPointF at;
    QRectF box; // where the box lies
};

// One thing the last drawing lettered or marked, where it lies in the target's coordinates.
struct Lettering {
    QString text; // a name, a pin's name, an era's age; empty for a mark
    LabelClass kind = LabelClass::Continent;
    QRectF box;
    bool mark = false;     // a pin's mark, an era's mark or a stretch of a track: drawn where it is
    std::size_t place = 0; // which of its places it went to, best first
    QPointF anchor;        // what it belongs to: a pin's mark for a pin's name
};

// Everything that moves lettering on the screen. From one frame to the next a name may keep its
// place only while nothing but the age changes, by no more than a step of play: any change of
// the model, the view (its kind, centre or fit), the target or the device's scale places
// everything afresh, so that a turned map is lettered as if drawn turned from the start.
struct LabelScene {
    const void* model = nullptr; // the plate model drawn, by identity
    QString modelId;
    double ageMa = 0;
    QRectF target;
    Viewpoint view;
    double deviceScale = 0;

    // Whether `next` may keep the places chosen for this scene: the same in all but the age, and
    // that no further than a step of play.
    bool continuesInto(const LabelScene& next) const;
};

// The labelling step (atlas::Labeller) for Qt's points, boxes and painter paths: lettering placed
// greedily by class, each at the first of its places where its box lies wholly inside the
// visible map and covers no box placed before it, and kept in its place from one frame to the
// next of the same scene (see LabelScene) while that place stays good.
class Labeller {
public:
    // Where boxes may lie: the area (a map outline, a disc) and whether a box counts as inside
    // it. By default nothing limits them.
    void setVisibleArea(QPainterPath area);
    void setVisibleDisc(QPointF centre, double radius);
    void setUnlimited();
    // The map of the viewport as drawn: inside the map's outline, or on the globe's disc clear
    // of its rim.
    void setVisibleMap(const Viewport& viewport);
    bool inside(const QRectF& box) const;

    // The frame about to be placed: unless it continues the scene placed last, the places chosen
    // before are forgotten.
    void setScene(const LabelScene& scene);

    // Places the requests of every provider together, remembering the places chosen for the
    // next call: for each provider, its own placements in the order placed, their `request`
    // indices into its own requests.
    std::vector<std::vector<LabelPlacement>>
    place(std::span<const std::vector<LabelRequest>> providers);
    // The same for one provider alone.
    std::vector<LabelPlacement> place(std::span<const LabelRequest> requests);
    // Forgets the places chosen before, as when the view changes altogether.
    void forget() { core_.forget(); }

private:
    atlas::Labeller core_;
    std::optional<LabelScene> scene_;
};

// Whether any two of `boxes` overlap (touching edges aside).
bool anyOverlap(std::span<const QRectF> boxes);

} // namespace map
