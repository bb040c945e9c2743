/*
 * Decides where the names of continents and oceans may be lettered on one map. In each frame the
 * names that apply at an age are placed, projected into the target and turned into labelling
 * requests, whose answers are then taken back. Between projecting and testing, the caller fills
 * the land mask, a coarse grid holding one owner value per cell, and finishes it. A continent's
 * owner value is its position in the list of placed names plus an offset, so that list, the mask
 * and the requests' tests must all come from the same placing.
 */
#include "atlas/namelayout.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace atlas {

using drift::Box;
using drift::Point;

namespace {

// On the globe, a name is lettered only where its place faces the viewer at least this much
// (the cosine of its angle from the centre of the view).
constexpr double kNameHorizon = 0.3;
// A continent's name covers at least this share of its box with its own land.
constexpr double kOwnShare = 0.3;
// An ocean's name may cover islands up to this share of its box.
constexpr double kIslandShare = 0.02;

} // namespace

void LandMask::reset(const Box& target) {
    origin_ = {target.x, target.y};
    // Rounded up, so that a part cell at the right or bottom edge is still covered: a target 100
    // pixels wide gets 34 cells of 3 pixels. The least size of 1 keeps the grid from being empty
    // when the target is.
    width_ = std::max(1, int(std::ceil(target.width / kCell)));
    height_ = std::max(1, int(std::ceil(target.height / kCell)));
    // A cell is a 32-bit pixel with the owner value in bits 16 to 23, which flush writes and at
    // and cover read back. Only values 0 to 255 survive that trip.
    cells_.assign(std::size_t(width_) * std::size_t(height_), 0xff000000u | (kSea << 16));
    // Each cell wholly one owner's or another's: filled by the scan converter with sharp edges.
    scene_.reset(width_, height_);
    // No owner value is -1, so the first add starts a group of its own.
    itemValue_ = -1;
    points_.clear();
    ends_.clear();
}

// Hands the rings gathered so far to the scene as a single fill in their owner's value. With
// nothing gathered it does nothing, so add may call it on each change of owner.
void LandMask::flush() {
    if (!ends_.empty())
        scene_.fill({points_, ends_}, raster::FillRule::NonZero,
                    raster::Paint::solid(0xff000000u | (std::uint32_t(itemValue_ & 0xff) << 16)),
                    raster::Edges::Sharp);
    points_.clear();
    ends_.clear();
}

// Rings gather here until the owner changes, and flush then fills them together. They are moved to
// the target's corner and divided by the cell size, as the scene is drawn in cells and not in
// pixels.
void LandMask::add(std::span<const Point> points, std::span<const std::size_t> ends, int value) {
    if (value != itemValue_)
        flush();
    itemValue_ = value;
    std::size_t from = 0;
    for (const std::size_t end : ends) {
        const std::size_t first = points_.size();
        double area = 0;
        for (std::size_t k = from; k < end; ++k)
            points_.push_back(
                {(points[k].x - origin_.x) / kCell, (points[k].y - origin_.y) / kCell});
        // Twice the ring's signed area, each point taken with the one before it and the first with
        // the last. The square (0,0), (1,0), (1,1), (0,1) gives 2; the same corners listed
        // backwards give -2 and are reversed below.
        for (std::size_t k = first, last = points_.size() - 1; k < points_.size(); last = k++)
            area += points_[last].x * points_[k].y - points_[k].x * points_[last].y;
        // Each piece runs the same way round, so that where two overlap both count.
        if (area < 0)
            std::reverse(points_.begin() + std::ptrdiff_t(first), points_.end());
        ends_.push_back(points_.size());
        from = end;
    }
}

void LandMask::finish() {
    // The last owner's rings are still waiting, as add flushes only when the value changes;
    // without this their land would be missing from the mask.
    flush();
    raster::Rasterizer(1).draw(scene_,
                               {cells_.data(), width_, height_, std::ptrdiff_t(width_) * 4, 0});
}

int LandMask::at(Point p) const {
    // Floor rather than a plain cast: a point 1 pixel left of the target must give cell -1, which
    // is sea, where a cast would round it to cell 0.
    const int x = int(std::floor((p.x - origin_.x) / kCell));
    const int y = int(std::floor((p.y - origin_.y) / kCell));
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return kSea;
    return int((cells_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] >> 16) & 0xff);
}

LandMask::Cover LandMask::cover(const Box& box, std::size_t own) const {
    Cover out;
    // The cells whose middles lie in the box.
    const double left = box.x - origin_.x, top = box.y - origin_.y;
    // Cell i has its middle at i + 0.5, hence the half taken off. A box from 10 to 30 pixels spans
    // 3.33 to 10 cells, which gives cells 3 to 9: seven cells, with middles from 10.5 to 28.5
    // pixels.
    const int x0 = int(std::ceil(left / kCell - 0.5));
    const int x1 = int(std::floor((left + box.width) / kCell - 0.5));
    const int y0 = int(std::ceil(top / kCell - 0.5));
    const int y1 = int(std::floor((top + box.height) / kCell - 0.5));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Counted before the test for the mask's edge, so the part of a box that hangs off the
            // target counts as sea and lowers the share of own land.
            ++out.cells;
            if (x < 0 || y < 0 || x >= width_ || y >= height_)
                continue;
            const int v =
                int((cells_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] >> 16) & 0xff);
            if (v == kSea)
                continue;
            // Land that is no continent's counts here but neither as own nor as others, so it bars
            // an ocean's name but not a continent's.
            ++out.land;
            if (v == kOwner + int(own))
                ++out.own;
            else if (v >= kOwner)
                ++out.others;
        }
    return out;
}

void NameLayout::setTable(std::span<const PlaceName> table) {
    table_ = table;
    // The placed names hold rows of the old table and the owners a view of it, so both go. With no
    // boxes either, addRequests asks for nothing until setBoxes is called.
    clear();
    boxes_.clear();
    scale_ = 0;
}

void NameLayout::setBoxes(std::vector<Box> boxes, double scale) {
    boxes_ = std::move(boxes);
    scale_ = scale;
}

void NameLayout::clear() {
    names_.clear();
    placedNames_.clear();
    owners_.reset();
}

void NameLayout::place(const drift::Model& model, const drift::Reconstruction& placed,
                       double ageMa) {
    // The model is kept by address for later maskValueOf calls, so it must live until the next
    // place or clear.
    clear();
    for (PlacedName& name : placeNamesAt(table_, model, placed.rotations(), ageMa)) {
        Placement placement;
        placement.index = name.index;
        placement.earth = std::move(name.earth);
        names_.push_back(std::move(placement));
    }
    // The owners look only at the row index, so the places are left empty here. The list must be
    // complete before the owners are made, as they keep a view of it that a growing vector would
    // invalidate. Its order is that of names_, which makes an owner's number a position in both.
    for (const Placement& placement : names_)
        placedNames_.push_back({placement.index, {}});
    owners_.emplace(table_, placedNames_, model, ageMa);
}

int NameLayout::maskValueOf(int plate) {
    const int owner = owners_ ? owners_->ownerOf(plate) : -1;
    return owner < 0 ? LandMask::kNobodysLand : LandMask::kOwner + owner;
}

// Keeps at and facing in step with earth: a place that does not show still gets an entry, marked
// as not facing, so index i means the same place throughout. The facing limit of 0.3 lies about
// 72.5 degrees from the middle of the view.
void NameLayout::project(const Projector& view, const Box& target) {
    for (Placement& placed : names_) {
        const PlaceName& name = table_[placed.index];
        placed.at.clear();
        placed.facing.clear();
        placed.nudged = false;
        placed.shown = false;
        if (name.fixedOnMap()) {
            // Lettered on a flat map only, along the line it names.
            const std::optional<Point> own =
                view.fromPicture ? view.fromPicture({name.lon, name.lat}) : std::nullopt;
            // Without a point the name keeps no places, and addRequests passes over it.
            if (!own)
                continue;
            placed.at.push_back(*own);
            for (double x = kEquatorFrom; x <= kEquatorTo; x += kEquatorStep)
                placed.at.push_back(view.fromPicture({x, name.lat}).value_or(Point{}));
            placed.facing.assign(placed.at.size(), 1);
            continue;
        }
        for (const drift::Vec3 v : placed.earth) {
            const std::optional<Point> at = view.project(v);
            placed.at.push_back(at.value_or(Point{}));
            // Names near the globe's horizon would hang off it.
            placed.facing.push_back(at && view.facing(v) > kNameHorizon);
        }
    }
    // Wipes the land of the last view, so the mask must be filled and finished after this call and
    // before the requests' tests are run.
    mask_.reset(target);
}

void NameLayout::addRequests(std::vector<LabelRequest>& requests) {
    for (std::size_t k = 0; k < names_.size(); ++k) {
        Placement& placed = names_[k];
        placed.shown = false;
        placed.asked = false;
        if (placed.at.empty() || placed.index >= boxes_.size())
            continue;
        const PlaceName& name = table_[placed.index];
        LabelRequest r;
        r.key = name.text;
        r.kind = name.labelClass();
        r.box = boxes_[placed.index];
        r.spacing = spacingOf(name, scale_);
        // The flag keeps a second call for the same projection from adding the nudges again;
        // project clears it along with the places. For a box 60 wide and an anchor at (100, 50)
        // the first nudge is (121, 50). Nudges take the anchor's facing, so none of them suits
        // when the anchor is hidden.
        if (!placed.nudged && !name.fixedOnMap()) {
            placed.nudged = true;
            // Nudged about the anchor, after the places on the plate.
            for (const Point nudge : kNameNudges) {
                placed.at.push_back({placed.at.front().x + nudge.x * r.box.width,
                                     placed.at.front().y + nudge.y * r.box.height});
                placed.facing.push_back(placed.facing.front());
            }
        }
        r.places = placed.at;
        const Box box = r.box;
        // The test reads places and mask through pointers when it is called, so it sees land
        // filled in after this point. Clearing or placing the names again would leave these
        // pointers dangling.
        const std::vector<Point>* at = &placed.at;
        const std::vector<char>* facing = &placed.facing;
        const LandMask* mask = &mask_;
        if (name.kind == PlaceName::Kind::Continent) {
            // Its middle on its own land, and a share of its box; none of it on another
            // continent's.
            r.suits = [mask, at, facing, box, k](std::size_t i) {
                const Box there = translated(box, (*at)[i]);
                if (!(*facing)[i])
                    return false;
                // Its middle well inside its land: the cells about it too, as the mask is coarse.
                const int own = LandMask::kOwner + int(k);
                const Point middle = there.centre();
                for (const double dy : {-LandMask::kCell, 0.0, LandMask::kCell})
                    for (const double dx : {-LandMask::kCell, 0.0, LandMask::kCell})
                        if (mask->at({middle.x + dx, middle.y + dy}) != own)
                            return false;
                const LandMask::Cover c = mask->cover(there, k);
                // Of a box of 100 cells at least 30 must be the continent's own; the rest may be
                // sea or land that is no continent's.
                return c.others == 0 && c.own >= kOwnShare * c.cells;
            };
        } else {
            // Over open sea: its middle, and all of it but a few islands.
            r.suits = [mask, at, facing, box, k](std::size_t i) {
                if (!(*facing)[i])
                    return false;
                const Box there = translated(box, (*at)[i]);
                const LandMask::Cover c = mask->cover(there, k);
                // A box of 120 cells may hold at most 2 of land, as the limit is 2.4. The
                // Equator's name is tested here too, being no continent.
                return mask->at(there.centre()) == LandMask::kSea &&
                       c.land <= kIslandShare * c.cells;
            };
        }
        // The list may already hold other requests, so the position is taken just before
        // appending; accept finds the name again by it.
        placed.request = requests.size();
        placed.asked = true;
        requests.push_back(std::move(r));
    }
}

void NameLayout::accept(std::span<const LabelPlacement> placed) {
    for (const LabelPlacement& p : placed) {
        const auto name = std::find_if(names_.begin(), names_.end(), [&](const Placement& n) {
            // The asked flag matters because a name that was passed over still holds an old or
            // zero request number, which could match another's. Placements that match no name are
            // skipped.
            return n.asked && n.request == p.request;
        });
        if (name == names_.end())
            continue;
        name->shown = true;
        name->placed = p;
    }
}

std::vector<NameLayout::Shown> NameLayout::names() const {
    std::vector<Shown> out;
    out.reserve(names_.size());
    // A placement is not wiped when a later round leaves its name out, so the point and box may be
    // old where shown is false.
    for (const Placement& placed : names_)
        out.push_back({placed.index, placed.placed.at, placed.placed.box, placed.placed.place,
                       placed.shown, !placed.facing.empty() && placed.facing.front(), placed.asked,
                       placed.request});
    return out;
}

std::optional<int> NameLayout::landOwnerAt(Point at) const {
    const int v = mask_.at(at);
    if (v == LandMask::kSea)
        return std::nullopt;
    // The mask outlives clear, so a cell may hold a position that names_ no longer has; such land
    // is reported as no continent's.
    if (v < LandMask::kOwner || std::size_t(v - LandMask::kOwner) >= names_.size())
        return -1;
    return int(names_[std::size_t(v - LandMask::kOwner)].index);
}

std::vector<Box> measureNames(std::span<const PlaceName> table, std::span<const std::string> texts,
                              const TextMeasure& measure, double scale) {
    std::vector<Box> boxes;
    boxes.reserve(table.size());
    // One box per table row, in order, as addRequests looks boxes up by row. Rows beyond the end
    // of texts are measured with the table's own text.
    for (std::size_t i = 0; i < table.size(); ++i)
        boxes.push_back(measure.measure(i < texts.size() ? std::string_view(texts[i])
                                                         : std::string_view(table[i].text),
                                        styleOf(table[i], scale)));
    return boxes;
}

} // namespace atlas
