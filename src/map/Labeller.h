#pragma once

#include "Viewport.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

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
    // Whether the box may go at places[i], beyond room and the visible map (over land, over
    // sea...); none takes every place.
    std::function<bool(std::size_t)> suits;
    // A box that must be placed where it is asked (a pin's mark, a stretch of a track): it is
    // placed at places[0] whatever it covers and wherever it lies (the caller has chosen to draw
    // it), and nothing placed later covers it.
    bool fixed = false;
};

struct LabelPlacement {
    std::size_t request = 0; // into the requests given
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
};

// Places lettering as a map maker does: greedily by class, each at the first of its places
// where its box lies wholly inside the visible map and covers no box placed before it. A request
// with no such place is left out, never drawn over another or cut by the edge. From one call to
// the next a request keeps the place it had (by key and place index) while that place stays
// valid, so that names do not jump about while the map plays; when it must move, it goes to the
// nearest place that is good.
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

    // Places `requests`, remembering the places chosen for the next call. Placements in the
    // order placed.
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
        QPointF at;
    };
    std::unordered_map<QString, Previous> previous_; // by key: the place chosen last time
};

// Whether any two of `boxes` overlap (touching edges aside).
bool anyOverlap(std::span<const QRectF> boxes);

} // namespace map
