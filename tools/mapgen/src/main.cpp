// mapgen: draws the era maps and the blank picture of assets/ from the plate model.
//
//   mapgen --data tools/mapgen/data --out assets [--fonts DIR] [--scale 2]
//   mapgen --data tools/mapgen/data --out assets/de --translations translations/pangeo_de.ts

#include "generator.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[]) {
    // Nothing is shown; the offscreen platform needs no display and keeps font loading to the
    // files named here.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName("mapgen");

    QCommandLineParser parser;
    parser.setApplicationDescription("Draws the era maps of Pangeo from the plate model.");
    parser.addHelpOption();
    const QCommandLineOption dataOpt("data", "Folder with the plate model and eras.json.", "dir");
    const QCommandLineOption outOpt("out", "Folder the pictures are written to.", "dir");
    const QCommandLineOption fontOpt("fonts", "Folder with the Liberation Sans font files.", "dir",
                                     MAPGEN_DEFAULT_FONT_DIR);
    const QCommandLineOption scaleOpt(
        "scale", "Draw the pictures this many times the size, named name@<n>x.bmp.", "n", "1");
    const QCommandLineOption translationsOpt(
        "translations",
        "Letter the era maps in the language of this translation file (translations/*.ts).",
        "file");
    parser.addOptions({dataOpt, outOpt, fontOpt, scaleOpt, translationsOpt});
    parser.process(app);
    if (!parser.isSet(dataOpt) || !parser.isSet(outOpt)) {
        std::fprintf(stderr, "mapgen: --data and --out are required\n");
        return 2;
    }
    bool scaleOk = false;
    const int scale = parser.value(scaleOpt).toInt(&scaleOk);
    if (!scaleOk || scale < 1 || scale > 4) {
        std::fprintf(stderr, "mapgen: --scale must be 1, 2, 3 or 4\n");
        return 2;
    }

    try {
        const auto pictures = mapgen::generatePictures(parser.value(dataOpt), parser.value(fontOpt),
                                                       scale, parser.value(translationsOpt));
        mapgen::writePictures(pictures, parser.value(outOpt));
        for (const auto& picture : pictures)
            std::printf("wrote %s\n", qPrintable(picture.file));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mapgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
