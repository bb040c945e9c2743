#pragma once

#include "Viewpoint.h"
#include "Viewport.h"

#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace map {

// Which lettering wins where two would cover one another: the pins, their names and their
// tracks' marks first, then the continents, the oceans, and last the Equator's name.
enum class LabelClass { Pin = 0, Continent = 1, Ocean = 2, Line = 3 };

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

// The boxes placed so far, found by the cells of a grid they cover: a new box is tested against
// the boxes near it only, not against every box placed.
class CollisionIndex {
public:
    explicit CollisionIndex(double cell = 48) : cell_(cell) {}
    // Whether `box` covers no box inserted; a spaced box keeps `spacing` more from boxes that
    // are not fixed marks, and they keep their own spacing from it.
    bool clear(const QRectF& box, double spacing = 0) const;
    void insert(const QRectF& box, double spacing = 0, bool fixed = false);
    // The same for a line `width` wide, as a chain of small boxes along it; a line is clear of
    // what is fixed (it may cross marks) and must cross no lettering.
    bool clear(const QLineF& line, double width) const;
    void insert(const QLineF& line, double width);
    void clearAll();

private:
    struct Entry {
        QRectF box;
        double spacing = 0;
        bool fixed = false;
    };
    template <typename F> void forCells(const QRectF& box, F&& f) const;
    double cell_;
    double widest_ = 0; // the widest spacing inserted: how far beyond a box to look
    std::vector<Entry> entries_;
    std::unordered_map<std::int64_t, std::vector<std::size_t>> cells_;
};

// Places lettering as a map maker does: greedily by class, each at the first of its places
// where its box lies wholly inside the visible map and covers no box placed before it. A request
// with no such place is left out, never drawn over another or cut by the edge. Several providers
// (the map's names, the pins) are placed together, and each is handed back its own placements
// only. From one frame to the next of the same scene (see LabelScene) a request keeps the place
// it had (by provider, key and place index) while that place stays good, so that names do not
// jump about while the map plays; when it must move, it goes as its request says.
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
    void forget() { previous_.clear(); }

private:
    enum class Area { Unlimited, Path, Disc, Map };
    Area area_ = Area::Unlimited;
    std::optional<Viewport> map_;
    QPainterPath path_;
    QRectF pathBounds_;
    QPointF centre_;
    double radius_ = 0;
    struct Previous {
        std::size_t place = 0;
        QPointF at; // about its anchor
    };
    // By provider and key: the place chosen last time.
    std::unordered_map<QString, Previous> previous_;
    std::optional<LabelScene> scene_;
};

// Whether any two of `boxes` overlap (touching edges aside).
bool anyOverlap(std::span<const QRectF> boxes);

} // namespace map
