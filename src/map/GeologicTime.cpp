#include "map/GeologicTime.h"

#include "map/Events.h"

#include <QCoreApplication>

#include <cmath>

namespace map {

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
