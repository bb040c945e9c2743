#include "map/MapNames.h"

#include <QCoreApplication>

namespace map {

QString translatedName(const QString& englishName) {
    return QCoreApplication::translate("MapNames", englishName.toUtf8().constData());
}

namespace {

// Every name the map letters, and those of deep time it may letter, as the translations know
// them: the English names of the names table, exactly as written there (a test keeps the two in
// step).
[[maybe_unused]] constexpr const char* kMapNames[] = {
    QT_TRANSLATE_NOOP("MapNames", "NORTH\nAMERICA"),
    QT_TRANSLATE_NOOP("MapNames", "SOUTH\nAMERICA"),
    QT_TRANSLATE_NOOP("MapNames", "AFRICA"),
    QT_TRANSLATE_NOOP("MapNames", "ASIA"),
    QT_TRANSLATE_NOOP("MapNames", "INDIA"),
    QT_TRANSLATE_NOOP("MapNames", "AUSTRALIA"),
    QT_TRANSLATE_NOOP("MapNames", "ANTARCTICA"),
    QT_TRANSLATE_NOOP("MapNames", "EUROPE"),
    QT_TRANSLATE_NOOP("MapNames", "LAURASIA"),
    QT_TRANSLATE_NOOP("MapNames", "GONDWANALAND"),
    QT_TRANSLATE_NOOP("MapNames", "GONDWANA"),
    QT_TRANSLATE_NOOP("MapNames", "PANGAEA"),
    QT_TRANSLATE_NOOP("MapNames", "TETHYS\nSEA"),
    QT_TRANSLATE_NOOP("MapNames", "TETHYS OCEAN"),
    QT_TRANSLATE_NOOP("MapNames", "PALEO-TETHYS"),
    QT_TRANSLATE_NOOP("MapNames", "PANTHALASSA"),
    QT_TRANSLATE_NOOP("MapNames", "PANTHALASSIC\nOCEAN"),
    QT_TRANSLATE_NOOP("MapNames", "PACIFIC\nOCEAN"),
    QT_TRANSLATE_NOOP("MapNames", "ATLANTIC\nOCEAN"),
    QT_TRANSLATE_NOOP("MapNames", "INDIAN\nOCEAN"),
    QT_TRANSLATE_NOOP("MapNames", "ARCTIC\nOCEAN"),
    QT_TRANSLATE_NOOP("MapNames", "SOUTHERN\nOCEAN"),
    QT_TRANSLATE_NOOP("MapNames", "LAURUSSIA"),
    QT_TRANSLATE_NOOP("MapNames", "LAURENTIA"),
    QT_TRANSLATE_NOOP("MapNames", "BALTICA"),
    QT_TRANSLATE_NOOP("MapNames", "SIBERIA"),
    QT_TRANSLATE_NOOP("MapNames", "AVALONIA"),
    QT_TRANSLATE_NOOP("MapNames", "RODINIA"),
    QT_TRANSLATE_NOOP("MapNames", "PANNOTIA"),
    QT_TRANSLATE_NOOP("MapNames", "MIROVIA"),
    QT_TRANSLATE_NOOP("MapNames", "IAPETUS\nOCEAN"),
    QT_TRANSLATE_NOOP("MapNames", "RHEIC\nOCEAN"),
    QT_TRANSLATE_NOOP("MapNames", "Equator"),
};

} // namespace

} // namespace map
