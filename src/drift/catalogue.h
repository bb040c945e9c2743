// The plate models the program carries, as the shells list them before loading any: who made
// each and how far back it is published. Plain text in English; the shells translate the titles.
#pragma once

#include <span>
#include <string_view>

namespace drift {

struct CatalogueEntry {
    std::string_view id; // as typed on the command line: "merdith2021"
    // For a menu: "Merdith et al. 2021: Neoproterozoic to today" (translated in the context
    // "Catalogue").
    std::string_view title;
    std::string_view citation;      // the full reference, as the data's README gives it
    std::string_view shortCitation; // "Merdith et al. (2021)"
    // The oldest age the model is published for (Ma): offer ages from here to the present.
    // The data may reach further (Model::oldestAge()); the published span is what is shown.
    double span = 0;
};

// The models in the catalogue's order; the first is the default. The packed data of each is built
// under its id.
std::span<const CatalogueEntry> catalogue();

} // namespace drift
