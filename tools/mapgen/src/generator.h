#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

namespace mapgen {

// The files of the data folder.
inline constexpr const char* kRotationFile =
    "Matthews_etal_PMAG_PacificCorrected_fixed_crossovers.rot";
inline constexpr const char* kCoastlineFile = "Matthews2016_coastlines.geojson";
inline constexpr const char* kEraFile = "eras.json";
inline constexpr const char* kBlankFile = "blank.bmp";

struct Picture {
    QString file;   // name within the output folder
    QByteArray bmp; // the whole BMP file
};

// The all-white picture that goes with the maps, `scale` times 309 x 250.
QImage blankPicture(int scale = 1);

// The file name of a picture drawn at `scale` times the size: "permian.bmp" at 2 is
// "permian@2x.bmp", as Qt names pictures for screens of two device pixels per pixel.
QString scaledFileName(const QString& file, int scale);

// Draws every era of the data folder's era table, then the blank picture, at `scale` times
// 309 x 250 from the same data and settings. Needs a QGuiApplication. Throws
// std::runtime_error with a readable message on any failure.
//
// With `translationsFile` (a translations/*.ts file) the eras are lettered in its language
// instead, and the blank picture, which has no lettering, is left out.
std::vector<Picture> generatePictures(const QString& dataDir, const QString& fontDir, int scale = 1,
                                      const QString& translationsFile = {});

// Writes the pictures into `outDir`, creating it if needed.
void writePictures(const std::vector<Picture>& pictures, const QString& outDir);

} // namespace mapgen
