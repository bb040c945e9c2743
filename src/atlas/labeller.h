#pragma once

// The labelling step: the lettering every layer asks for placed together, by class, each where
// it covers nothing placed before it and lies inside the visible map, and kept where it was from
// one frame to the next of the same view. Plain C++: the desktop and the page share it.

#include "drift/shapes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace atlas {

// Which lettering wins where two would cover one another: the pins, their names and their
// tracks' marks first, then the continents, the oceans, and last the Equator's name.
enum class LabelClass { Pin = 0, Continent = 1, Ocean = 2, Line = 3 };

// A straight line from p1 to p2; null when it has no length to draw.
struct Line {
    drift::Point p1, p2;
    bool isNull() const { return p1 == p2; }
    double length() const;
    drift::Point pointAt(double t) const;
};

// Boxes as the labelling step uses them.
drift::Box translated(const drift::Box& box, drift::Point by);
bool isEmpty(const drift::Box& box);
// Whether two boxes overlap by more than a touch (edges shared aside).
bool overlaps(const drift::Box& a, const drift::Box& b);

// One thing to letter: a box that may go at any of several places, in order of preference.
struct LabelRequest {
    std::string key; // the same thing has the same key from frame to frame
    LabelClass kind = LabelClass::Continent;
    drift::Box box; // about (0, 0): where the box lies when lettered at a place
    std::vector<drift::Point> places;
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
    drift::Point anchor;
    double leaderInset = 0; // the leader starts this far out from the anchor
};

// The leader from a mark at `anchor` to a box set off from it: from `inset` out from the anchor
// to the nearest point of the box. Null when the box is no further than that from the anchor.
Line leaderLine(const drift::Box& box, drift::Point anchor, double inset);

struct LabelPlacement {
    std::size_t request = 0; // into the requests of the provider that asked
    std::size_t place = 0;   // into its places
    drift::Point at;
    drift::Box box; // where the box lies
};

// Frames no further apart than this in age (million years) are steps of play (up to 50 million
// years a second, at a few frames a second on a slow machine), or a step of the keys: names
// keep their places between them while they can. The eras' jumps are further.
inline constexpr double kPlayStep = 12;

// Everything that moves lettering on the screen, as the shell describes it: `view` stands for
// all of it but the age (the model, the kind of view, its centre and fit, the target, the
// device's scale), in any form the shell likes, equal exactly when all of those are.
struct LabelScene {
    std::string view;
    double ageMa = 0;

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
    bool clear(const drift::Box& box, double spacing = 0) const;
    void insert(const drift::Box& box, double spacing = 0, bool fixed = false);
    // The same for a line `width` wide, as a chain of small boxes along it; a line is clear of
    // what is fixed (it may cross marks) and must cross no lettering.
    bool clear(const Line& line, double width) const;
    void insert(const Line& line, double width);
    void clearAll();

private:
    struct Entry {
        drift::Box box;
        double spacing = 0;
        bool fixed = false;
    };
    template <typename F> void forCells(const drift::Box& box, F&& f) const;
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
    // Where boxes may lie. By default nothing limits them.
    // Inside closed rings (even-odd): a box lies inside when its corners do and no ring's edge
    // crosses it.
    void setVisibleArea(drift::Path area);
    // A disc: a box lies in it when its corners do.
    void setVisibleDisc(drift::Point centre, double radius);
    // Whatever the shell's own test says (its map's outline as it draws it).
    void setVisibleTest(std::function<bool(const drift::Box&)> inside);
    void setUnlimited();
    bool inside(const drift::Box& box) const;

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
    enum class Area { Unlimited, Path, Disc, Test };
    Area area_ = Area::Unlimited;
    drift::Path path_;
    drift::Box pathBounds_;
    drift::Point centre_;
    double radius_ = 0;
    std::function<bool(const drift::Box&)> test_;
    struct Previous {
        std::size_t place = 0;
        drift::Point at; // about its anchor
    };
    // By provider and key: the place chosen last time.
    std::unordered_map<std::string, Previous> previous_;
    std::optional<LabelScene> scene_;
};

// Whether any two of `boxes` overlap (touching edges aside).
bool anyOverlap(std::span<const drift::Box> boxes);

} // namespace atlas
