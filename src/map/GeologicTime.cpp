#include "map/GeologicTime.h"

#include "map/Events.h"

#include <QCoreApplication>

#include <cmath>

namespace map {

namespace {

// Boundaries and colours of the International Chronostratigraphic Chart (2023), from the
// start of the Tonian on.
constexpr TimeSpan periodTable[] = {
    {"Tonian", "Ton", 1000.0, qRgb(254, 191, 78)},
    {"Cryogenian", "Cry", 720.0, qRgb(254, 204, 92)},
    {"Ediacaran", "Edi", 635.0, qRgb(254, 217, 106)},
    {"Cambrian", "Cm", 538.8, qRgb(127, 160, 86)},
    {"Ordovician", "O", 485.4, qRgb(0, 146, 112)},
    {"Silurian", "S", 443.8, qRgb(179, 225, 182)},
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
    {"Neoproterozoic", "NP", 1000.0, qRgb(254, 179, 66)},
    {"Paleozoic", "Pz", 538.8, qRgb(153, 192, 141)},
    {"Mesozoic", "Mz", 251.9, qRgb(103, 197, 202)},
    {"Cenozoic", "Cz", 66.0, qRgb(242, 249, 29)},
};

constexpr TimeSpan eonTable[] = {
    {"Proterozoic", "PR", 2500.0, qRgb(247, 53, 99)},
    {"Phanerozoic", "PH", 538.8, qRgb(154, 217, 221)},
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

QString timeScaleName(const char* englishName) {
    return QCoreApplication::translate("GeologicTime", englishName);
}

QString ageInWords(double ageMa) {
    const long rounded = std::lround(ageMa);
    if (rounded <= 0)
        return QCoreApplication::translate("GeologicTime", "Present day");
    // The count is said with %n so that each language can say one and many in its own way.
    return QCoreApplication::translate("GeologicTime", "%1, %n million years ago", nullptr,
                                       int(rounded))
        .arg(nameOf(periodNamedAt(ageMa)));
}

// The names of the time scale as the translations know them: the periods and eras of the
// tables above, those of deep time, and the present of the explorer's presets.
[[maybe_unused]] constexpr const char* kTimeScaleNames[] = {
    QT_TRANSLATE_NOOP("GeologicTime", "Present"),
    QT_TRANSLATE_NOOP("GeologicTime", "Quaternary"),
    QT_TRANSLATE_NOOP("GeologicTime", "Neogene"),
    QT_TRANSLATE_NOOP("GeologicTime", "Paleogene"),
    QT_TRANSLATE_NOOP("GeologicTime", "Cretaceous"),
    QT_TRANSLATE_NOOP("GeologicTime", "Jurassic"),
    QT_TRANSLATE_NOOP("GeologicTime", "Triassic"),
    QT_TRANSLATE_NOOP("GeologicTime", "Permian"),
    QT_TRANSLATE_NOOP("GeologicTime", "Carboniferous"),
    QT_TRANSLATE_NOOP("GeologicTime", "Devonian"),
    QT_TRANSLATE_NOOP("GeologicTime", "Silurian"),
    QT_TRANSLATE_NOOP("GeologicTime", "Ordovician"),
    QT_TRANSLATE_NOOP("GeologicTime", "Cambrian"),
    QT_TRANSLATE_NOOP("GeologicTime", "Ediacaran"),
    QT_TRANSLATE_NOOP("GeologicTime", "Cryogenian"),
    QT_TRANSLATE_NOOP("GeologicTime", "Tonian"),
    QT_TRANSLATE_NOOP("GeologicTime", "Cenozoic"),
    QT_TRANSLATE_NOOP("GeologicTime", "Mesozoic"),
    QT_TRANSLATE_NOOP("GeologicTime", "Paleozoic"),
    QT_TRANSLATE_NOOP("GeologicTime", "Phanerozoic"),
    QT_TRANSLATE_NOOP("GeologicTime", "Neoproterozoic"),
    QT_TRANSLATE_NOOP("GeologicTime", "Proterozoic"),
};

} // namespace map
