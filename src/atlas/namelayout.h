#pragma once

// Where the names of continents and oceans may go on one map: the names that apply at the age
// and their places on the Earth, where those show in the picture, whose land lies where, and the
// requests to the labelling step that keep a continent's name over its own land and an ocean's
// over open sea. The shell projects (through its view) and draws; this decides.

#include "atlas/labeller.h"
#include "atlas/names.h"
#include "atlas/text.h"

#include "drift/geometry.h"
#include "drift/model.h"
#include "drift/reconstruction.h"

#include "raster/Raster.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace atlas {

// A coarse picture of whose land lies where in the target: each cell sea, land that is no
// continent's, or a continent's (kOwner + its position among the names placed).
class LandMask {
public:
    static constexpr int kSea = 0, kNobodysLand = 1, kOwner = 2;
    // Pixels of the target to one cell.
    static constexpr double kCell = 3;

    // Starts a mask of the target, all sea.
    void reset(const drift::Box& target);
    // Adds land of one owner (a value as above) over what was added before: the pieces of rings
    // in the target's pixels, piece i ending before ends[i]. Pieces of the same owner added one
    // after another are filled as one, so that where they overlap the land still counts once.
    void add(std::span<const drift::Point> points, std::span<const std::size_t> ends, int value);
    // Fills what was added; `at` and `cover` read the mask from then on.
    void finish();

    // What the cell under a point holds; sea off the mask.
    int at(drift::Point p) const;
    // The cells whose middles lie in `box`, by what they hold: the owner at names' position
    // `own`, another continent's, and any land.
    struct Cover {
        int cells = 0, own = 0, others = 0, land = 0;
    };
    Cover cover(const drift::Box& box, std::size_t own) const;

private:
    void flush();
    drift::Point origin_;
    int width_ = 1, height_ = 1;
    std::vector<std::uint32_t> cells_ = std::vector<std::uint32_t>(1, 0);
    raster::Scene scene_;
    int itemValue_ = -1;
    std::vector<raster::Point> points_;
    std::vector<std::size_t> ends_;
};

// Where a place on the Earth shows in the target, as the shell's view projects it: the point,
// or none where it does not show; and how squarely it faces the viewer (the cosine of its angle
// from the middle of a globe's view; 1 on a flat map).
struct Projector {
    std::function<std::optional<drift::Point>(drift::Vec3)> project;
    std::function<double(drift::Vec3)> facing;
    // A picture pixel of the era maps in the target (for names fixed on the flat map); none on a
    // globe, where they are not lettered.
    std::function<std::optional<drift::Point>(drift::Point)> fromPicture;
};

// The names of one map through a frame: place at the age, project into the view, ask the
// labelling step, take its answer. Requests refer to this layout's state: it must outlive the
// labelling step's use of them, and not be placed or projected meanwhile.
class NameLayout {
public:
    // The names of the model's table (outliving the layout) and each name's box as lettered,
    // about its middle, by table row (see measureNames); names without a box are not asked for.
    void setTable(std::span<const PlaceName> table);
    void setBoxes(std::vector<drift::Box> boxes, double scale);
    std::span<const PlaceName> table() const { return table_; }

    // Chooses the names that apply at the age and carries their places with their plates.
    void place(const drift::Model& model, const drift::Reconstruction& placed, double ageMa);
    // Where each place of each placed name shows, and whether it faces the viewer there. The
    // shell then fills mask() with the land as it drew it, each ring's owner by maskValueOf.
    void project(const Projector& view, const drift::Box& target);
    // What a plate's land is in the mask: kOwner + the placed continent's position, or
    // kNobodysLand.
    int maskValueOf(int plate);
    LandMask& mask() { return mask_; }
    const LandMask& mask() const { return mask_; }
    // Forgets the placed names.
    void clear();

    // Appends a request for each name that may show: a continent over its own land, an ocean
    // over open sea, the Equator's name along its line. Keys are the names' English text.
    void addRequests(std::vector<LabelRequest>& requests);
    // Takes where the labelling step put the names among `placed` (all requests' placements).
    void accept(std::span<const LabelPlacement> placed);

    // A name placed at the age, in the target.
    struct Shown {
        std::size_t index = 0; // into the table
        drift::Point at;       // where its middle is lettered, when shown
        drift::Box box;        // where its box lies, when shown
        std::size_t place = 0; // which of its places, best first
        bool shown = false;
        bool inView = false; // its first place shows and faces the viewer
        // Whether the last addRequests asked for it, and its request there.
        bool asked = false;
        std::size_t request = 0;
    };
    std::vector<Shown> names() const;
    // Whose land lies under a point: the placed continent's table row, -1 for land that is no
    // continent's, none at sea.
    std::optional<int> landOwnerAt(drift::Point at) const;

private:
    struct Placement {
        std::size_t index = 0;          // into table_
        std::vector<drift::Vec3> earth; // where it may go at the age, the Earth's frame
        std::vector<drift::Point> at;   // the same in the target
        std::vector<char> facing;       // whether each place shows and faces the viewer
        bool nudged = false;            // the places set off across the screen are added
        std::size_t request = 0;        // into the requests of the last addRequests
        bool asked = false;
        LabelPlacement placed;
        bool shown = false;
    };
    std::span<const PlaceName> table_;
    std::vector<drift::Box> boxes_;
    double scale_ = 0;
    std::vector<Placement> names_;
    std::vector<PlacedName> placedNames_;
    std::optional<LandOwners> owners_;
    LandMask mask_;
};

// Each name's box as lettered at `scale`, measured by the shell in its language: `texts` holds
// the table's names as the map letters them (lines separated by '\n'), row for row.
std::vector<drift::Box> measureNames(std::span<const PlaceName> table,
                                     std::span<const std::string> texts, const TextMeasure& measure,
                                     double scale);

} // namespace atlas
