#include "generator.h"

#include "bmp.h"
#include "era_settings.h"
#include "lettering.h"
#include "renderer.h"
#include "translations.h"

#include "drift/coastlines.h"
#include "drift/projection.h"
#include "drift/qt/io.h"
#include "drift/rotation.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <stdexcept>

namespace mapgen {

using namespace drift;

QImage blankPicture(int scale) {
    QImage img(MapFrame::kWidth * scale, MapFrame::kHeight * scale, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

QString scaledFileName(const QString& file, int scale) {
    if (scale == 1)
        return file;
    const qsizetype dot = file.lastIndexOf('.');
    const QString suffix = QStringLiteral("@%1x").arg(scale);
    return dot < 0 ? file + suffix : file.left(dot) + suffix + file.mid(dot);
}

std::vector<Picture> generatePictures(const QString& dataDir, const QString& fontDir, int scale,
                                      const QString& translationsFile) {
    if (scale < 1)
        throw std::runtime_error("the scale must be 1 or more");
    const QDir data(dataDir);
    const RotationModel model = qt::loadRotations(data.filePath(kRotationFile));
    const std::vector<Feature> coastlines = loadCoastlines(data.filePath(kCoastlineFile));
    const std::vector<EraSettings> eras = translationsFile.isEmpty()
                                              ? loadEraSettings(data.filePath(kEraFile))
                                              : translated(loadEraSettings(data.filePath(kEraFile)),
                                                           readTranslations(translationsFile));
    const Lettering lettering(fontDir);
    const EraRenderer renderer(model, coastlines, lettering);

    // Checked on the era table's own names, before anything is drawn, whatever the scale.
    for (auto it = eras.begin(); it != eras.end(); ++it)
        if (std::any_of(eras.begin(), it, [&](const EraSettings& e) { return e.file == it->file; }))
            throw std::runtime_error("era settings: " + it->file.toStdString() +
                                     " is listed twice");
    std::vector<Picture> pictures;
    for (const EraSettings& era : eras)
        pictures.push_back(
            {scaledFileName(era.file, scale), encodeBmp(renderer.render(era, scale))});
    if (translationsFile.isEmpty())
        pictures.push_back({scaledFileName(kBlankFile, scale), encodeBmp(blankPicture(scale))});
    return pictures;
}

void writePictures(const std::vector<Picture>& pictures, const QString& outDir) {
    if (!QDir().mkpath(outDir))
        throw std::runtime_error("cannot create " + outDir.toStdString());
    for (const Picture& picture : pictures) {
        QFile file(QDir(outDir).filePath(picture.file));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(picture.bmp) != picture.bmp.size() || !file.flush())
            throw std::runtime_error("cannot write " + file.fileName().toStdString());
    }
}

} // namespace mapgen
