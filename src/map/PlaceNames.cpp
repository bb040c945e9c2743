#include "PlaceNames.h"

#include "map/MapNames.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <cmath>

namespace map {

namespace {

using Ink = PlaceName::Ink;
using Ground = PlaceName::Ground;

// Anchors and lettering of the names the pictures show, with the spans of ages in which
// geologists use them: the modern continents once the southern ones have drifted apart,
// Laurasia and Gondwanaland after Pangaea split and until the South Atlantic and the Indian
// Ocean open, Pangaea from its assembly to its break-up, and the Tethys from the Permian until
// India closes it.
constexpr double kPresent = -1;
constexpr double kModern = 120;
constexpr double kPangaeaSplit = 200;
constexpr double kPangaeaFormed = 320;

const PlaceName kNames[] = {
    {"NORTH\nAMERICA", 101, -100, 42, kPresent, kModern, 7, 0, 0, true, false, Ink::Dark,
     Ground::Land},
    {"SOUTH\nAMERICA", 201, -60, -10, kPresent, kModern, 7, 0, 0, true, false, Ink::Dark,
     Ground::Land},
    {"AFRICA", 701, 22, 12, kPresent, kModern, 7, 0, 0, true, false, Ink::Dark, Ground::Land},
    {"ASIA", 301, 100, 52, kPresent, kModern, 7, 0, 0, true, false, Ink::Dark, Ground::Land},
    {"INDIA", 501, 77.5, 18, kPresent, kModern, 6, 0, 0, true, false, Ink::Dark, Ground::Land},
    {"AUSTRALIA", 801, 133, -24, kPresent, kModern, 6, 0, 0, true, false, Ink::Dark, Ground::Land},
    {"ANTARCTICA", 802, 40, -80, kPresent, kModern, 7, 0, 0, true, false, Ink::Dark, Ground::Land},
    {"LAURASIA", 101, -79.8, 45.2, kModern, kPangaeaSplit, 7, 2.2, -8, true, false, Ink::Dark,
     Ground::Land},
    {"GONDWANALAND", 701, 3, -3, kModern, kPangaeaSplit, 7, 1.8, 17, true, false, Ink::Dark,
     Ground::Land},
    {"PANGAEA", 701, 12, 6, kPangaeaSplit, kPangaeaFormed, 8, 4, -30, true, false, Ink::Dark,
     Ground::Land},
    // The ocean rides on Africa's plate, east of it, where the Triassic picture letters it.
    {"TETHYS\nSEA", 701, 89, 16, 40, 250, 7, 0, 0, false, true, Ink::Dark, Ground::Sea},
    {"Equator", 0, 40, 108.5, kPresent, 410, 7, 0, 0, false, false, Ink::Grid, Ground::Sea},
};

// Outlines are taken at this many times the pictures' size, so that the font's own rounding
// does not show at the small sizes of the map.
constexpr double kOutlineScale = 16;
// Baseline to baseline, in capital heights.
constexpr double kLineSpacing = 1.6;

QFont fontFor(const PlaceName& name) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(int(std::lround(name.size * kOutlineScale)));
    font.setBold(name.bold);
    font.setItalic(name.italic);
    font.setKerning(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setLetterSpacing(QFont::AbsoluteSpacing, name.letterSpacing * kOutlineScale);
    return font;
}

} // namespace

std::span<const PlaceName> placeNames() {
    return kNames;
}

QPainterPath letterName(const PlaceName& name, double scale) {
    const QFont font = fontFor(name);
    const double cap = QFontMetricsF(font).capHeight();
    const double step = cap * kLineSpacing;
    const QStringList lines = translatedName(QString::fromUtf8(name.text)).split(QLatin1Char('\n'));
    const double height = cap + step * double(lines.size() - 1);
    QPainterPath block;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QPainterPath line;
        line.addText(0, 0, font, lines[i]);
        const QRectF ink = line.boundingRect();
        line.translate(-(ink.left() + ink.right()) / 2, -height / 2 + cap + step * double(i));
        block.addPath(line);
    }
    QTransform place;
    place.rotate(name.angle);
    place.scale(scale / kOutlineScale, scale / kOutlineScale);
    return place.map(block);
}

} // namespace map
