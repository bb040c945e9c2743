#include "generator.h"

#include "bmp.h"
#include "coastlines.h"
#include "era_settings.h"
#include "lettering.h"
#include "projection.h"
#include "renderer.h"
#include "rotation.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace mapgen {

QImage blankPicture() {
    QImage img(MapFrame::kWidth, MapFrame::kHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

std::vector<Picture> generatePictures(const QString& dataDir, const QString& fontDir) {
    const QDir data(dataDir);
    const RotationModel model = RotationModel::load(data.filePath(kRotationFile));
    const std::vector<Feature> coastlines = loadCoastlines(data.filePath(kCoastlineFile));
    const std::vector<EraSettings> eras = loadEraSettings(data.filePath(kEraFile));
    const Lettering lettering(fontDir);
    const EraRenderer renderer(model, coastlines, lettering);

    std::vector<Picture> pictures;
    for (const EraSettings& era : eras) {
        for (const Picture& done : pictures)
            if (done.file == era.file)
                throw std::runtime_error("era settings: " + era.file.toStdString() +
                                         " is listed twice");
        pictures.push_back({era.file, encodeBmp(renderer.render(era))});
    }
    pictures.push_back({kBlankFile, encodeBmp(blankPicture())});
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
