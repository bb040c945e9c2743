#include "atlas/geotime.h"

namespace atlas {

namespace {

// Boundaries and colours of the International Chronostratigraphic Chart (2023), from the
// start of the Tonian on.
constexpr TimeSpan periodTable[] = {
    {"Tonian", "Ton", 1000.0, rgb(254, 191, 78)},
    {"Cryogenian", "Cry", 720.0, rgb(254, 204, 92)},
    {"Ediacaran", "Edi", 635.0, rgb(254, 217, 106)},
    {"Cambrian", "Cm", 538.8, rgb(127, 160, 86)},
    {"Ordovician", "O", 485.4, rgb(0, 146, 112)},
    {"Silurian", "S", 443.8, rgb(179, 225, 182)},
    {"Devonian", "D", 419.2, rgb(203, 140, 55)},
    {"Carboniferous", "C", 358.9, rgb(103, 165, 153)},
    {"Permian", "P", 298.9, rgb(240, 64, 40)},
    {"Triassic", "T", 251.9, rgb(129, 43, 146)},
    {"Jurassic", "J", 201.4, rgb(52, 178, 201)},
    {"Cretaceous", "K", 145.0, rgb(127, 198, 78)},
    {"Paleogene", "Pg", 66.0, rgb(253, 154, 82)},
    {"Neogene", "N", 23.03, rgb(255, 230, 25)},
    {"Quaternary", "Q", 2.58, rgb(249, 249, 127)},
};

constexpr TimeSpan eraTable[] = {
    {"Neoproterozoic", "NP", 1000.0, rgb(254, 179, 66)},
    {"Paleozoic", "Pz", 538.8, rgb(153, 192, 141)},
    {"Mesozoic", "Mz", 251.9, rgb(103, 197, 202)},
    {"Cenozoic", "Cz", 66.0, rgb(242, 249, 29)},
};

constexpr TimeSpan eonTable[] = {
    {"Proterozoic", "PR", 2500.0, rgb(247, 53, 99)},
    {"Phanerozoic", "PH", 538.8, rgb(154, 217, 221)},
};

} // namespace

std::span<const TimeSpan> eons() {
    return eonTable;
}

std::span<const TimeSpan> periods() {
    return periodTable;
}

std::span<const TimeSpan> eras() {
    return eraTable;
}

const TimeSpan& spanAt(std::span<const TimeSpan> spans, double ageMa) {
    for (auto it = spans.rbegin(); it != spans.rend(); ++it)
        if (ageMa <= it->start)
            return *it;
    return spans.front();
}

double spanEnd(std::span<const TimeSpan> spans, const TimeSpan& span) {
    const auto index = std::size_t(&span - spans.data());
    return index + 1 < spans.size() ? spans[index + 1].start : 0.0;
}

} // namespace atlas
