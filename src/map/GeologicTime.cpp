#include "map/GeologicTime.h"

#include <cmath>

namespace map {

namespace {

// Boundaries and colours of the International Chronostratigraphic Chart.
constexpr TimeSpan periodTable[] = {
    {"Devonian", "D", 419.2, qRgb(203, 140, 55)},
    {"Carboniferous", "C", 358.9, qRgb(103, 165, 153)},
    {"Permian", "P", 298.9, qRgb(240, 64, 40)},
    {"Triassic", "T", 251.9, qRgb(129, 43, 146)},
    {"Jurassic", "J", 201.4, qRgb(52, 178, 201)},
    {"Cretaceous", "K", 145.0, qRgb(127, 198, 78)},
    {"Paleogene", "Pg", 66.0, qRgb(253, 154, 82)},
    {"Neogene", "N", 23.03, qRgb(255, 230, 25)},
    {"Quaternary", "Q", 2.58, qRgb(249, 249, 127)},
};

constexpr TimeSpan eraTable[] = {
    {"Paleozoic", "Pz", 538.8, qRgb(153, 192, 141)},
    {"Mesozoic", "Mz", 251.9, qRgb(103, 197, 202)},
    {"Cenozoic", "Cz", 66.0, qRgb(242, 249, 29)},
};

} // namespace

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

QString ageInWords(double ageMa) {
    const long rounded = std::lround(ageMa);
    if (rounded <= 0)
        return QStringLiteral("Present day");
    return QStringLiteral("%1, %2 million years ago")
        .arg(QString::fromLatin1(spanAt(periods(), ageMa).name))
        .arg(rounded);
}

} // namespace map
