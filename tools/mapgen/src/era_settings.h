#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace mapgen {

// Where a name stands: on a plate, so that it moves with it, or at a fixed place on the map.
struct Anchor {
    std::optional<int> plate; // set: lon/lat are present-day coordinates on this plate
    double lon = 0, lat = 0;  // plate anchors
    double x = 0, y = 0;      // fixed anchors, in picture pixels
};

enum class Ink {
    Names, // dark lettering
    Grid,  // the blue of the grid, for "Equator"
};

struct Label {
    QStringList lines;
    Anchor anchor;
    double size = 8;          // pixel size of the font
    double angle = 0;         // degrees, clockwise on the picture
    double letterSpacing = 0; // extra pixels after each letter
    double lineSpacing = 1.6; // baseline to baseline, in multiples of the capital height
    bool italic = false;
    bool bold = false;
    Ink ink = Ink::Names;
    // Whether the Equator line is broken around this label.
    bool breaksEquator = false;
};

struct CaptionLine {
    QString text;
    double size = 14;
    double top = 214; // picture row of the top of the capitals
};

struct EraSettings {
    QString file;
    double age = 0;
    double centreLongitude = 0;
    // Radius in picture pixels of the closing that joins land parted only by a hairline.
    double closingRadius = 0;
    // Plates whose land is outlined even where it meets other land, so that the seam between
    // joined continents shows as a line.
    std::vector<int> seamPlates;
    // Land pieces smaller than this many square pixels are left out.
    double minLandArea = 0;
    // Lakes (holes in the land) smaller than this many square pixels are filled.
    double minLakeArea = 0;
    std::vector<CaptionLine> caption;
    std::vector<Label> labels;
};

// Reads the era table. Throws std::runtime_error naming the era and field that are wrong.
std::vector<EraSettings> parseEraSettings(const QByteArray& json);
std::vector<EraSettings> loadEraSettings(const QString& path);

} // namespace mapgen
