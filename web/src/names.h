// The names of continents and oceans on the page's map: which apply at the frame's age, where
// the labelling step puts them among the pins' marks and names, as the desktop's map letters
// them. The page measures and draws the lettering with its canvas; this decides where it goes.
#pragma once

#include "frame.h"

#include "atlas/labeller.h"
#include "atlas/namelayout.h"
#include "atlas/names.h"
#include "atlas/text.h"

#include <optional>
#include <string>
#include <vector>

namespace page {

// A box kept clear for lettering drawn by the page itself (a pin's mark and its name), in CSS
// pixels of the frame.
struct KeptBox {
    drift::Box box;
};

// A name placed on the frame: its English text (lines separated by '\n', the key the page
// translates by), its look and where its middle goes, in CSS pixels.
struct PlacedLabel {
    std::string text;
    atlas::TextStyle style;
    atlas::PlaceName::Kind kind = atlas::PlaceName::Kind::Continent;
    drift::Point at;
    drift::Box box;
};

class Names {
public:
    // The names table as PlaceNames.tsv writes it; throws atlas::PlaceNameError.
    void load(std::string_view tsv) { table_ = atlas::NamesTable(atlas::parsePlaceNames(tsv)); }

    // The names of the frame last drawn, placed together with the page's own boxes (`kept`,
    // placed first wherever they are). `measure` measures the names as the page letters them;
    // `lettering` names how it does (the language and the typeface): the names are measured
    // again when it changes. `scene` tells frames of one view apart (the model, the view, the
    // size): from one frame to the next of a scene, a step of play apart, names keep their
    // places while they can. `picture`: a saved picture, placed apart from the window's frames.
    std::vector<PlacedLabel> place(const Frame& frame, double ageMa, const std::string& scene,
                                   const std::string& lettering, const atlas::TextMeasure& measure,
                                   const std::vector<KeptBox>& kept, bool picture);

private:
    atlas::NamesTable table_;
    atlas::NameLayout layout_;
    std::string tableModel_ = "-";
    std::string measuredFor_;
    double scale_ = 0;
    atlas::Labeller labellers_[2];
    std::vector<drift::Point> points_;
    std::vector<std::size_t> ends_;
};

} // namespace page
