// PNG files: the map drawn, made an indexed picture when it has no more than 256 colours, and
// compressed, with its title and source as text.
#include "exporting/MapExport.h"
#include "exporting/SaveFile.h"

#include <QImageWriter>
#include <QList>

#include <unordered_map>

namespace exporting {

namespace {

// Pictures larger than this, in pixels, are drawn once (see writePng).
constexpr qint64 kLargePicture = 2000 * 2000;

// Rows of a picture worked on between two questions whether to go on.
constexpr int kRowsBetweenAsking = 64;

// The picture as 8-bit palette indices when it has no more than 256 colours, the same pixels
// in a quarter of the memory and in fewer bytes once compressed; a null picture otherwise, and
// when told to stop.
QImage indexedCopy(const QImage& image, const KeepGoing& keepGoing = {}) {
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        return {};
    QImage indexed(image.size(), QImage::Format_Indexed8);
    QList<QRgb> table;
    std::unordered_map<QRgb, unsigned char> indices;
    for (int y = 0; y < image.height(); ++y) {
        if (y % kRowsBetweenAsking == 0 && keepGoing && !keepGoing())
            return {};
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        QRgb last = ~in[0];
        unsigned char lastIndex = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = in[x] | 0xff000000;
            if (pixel != last) {
                auto found = indices.find(pixel);
                if (found == indices.end()) {
                    if (table.size() == 256)
                        return {};
                    found = indices.emplace(pixel, static_cast<unsigned char>(table.size())).first;
                    table.push_back(pixel);
                }
                last = pixel;
                lastIndex = found->second;
            }
            out[x] = lastIndex;
        }
    }
    indexed.setColorTable(table);
    return indexed;
}

QString writePngFile(const QString& path, const QImage& image, const QString& title,
                     const QString& source, const KeepGoing& keepGoing) {
    QSaveFile file(path);
    if (QString error = openForSaving(file); !error.isEmpty())
        return error;
    SaveSink sink(file, keepGoing);
    QImageWriter writer(&sink, "png");
    // Qt takes 0 to 100 and scales it to zlib's 0 to 9: this is zlib's usual level, which packs
    // the maps' flat colours tightly in little more time than the fastest.
    writer.setCompression(70);
    // Metadata as text chunks; the writer adds no time of its own.
    writer.setText(QStringLiteral("Title"), title);
    writer.setText(QStringLiteral("Source"), source.isEmpty() ? metadataSource(nullptr) : source);
    writer.setText(QStringLiteral("Software"), QStringLiteral("Pangeo"));
    const QImage indexed = indexedCopy(image, [&] { return !sink.stopped(); });
    if (sink.stopped())
        return giveUp(file, sink, QString());
    if (!writer.write(indexed.isNull() ? image : indexed))
        return giveUp(file, sink, writer.errorString());
    return commit(file, sink);
}

} // namespace

QString writePng(const QString& path, const QImage& image, const QString& title,
                 const QString& source) {
    return writePngFile(path, image, title, source, {});
}

QString writePng(const QString& path, const MapRequest& request, const Progress& progress) {
    if (QString error = checkSize(request.size); !error.isEmpty())
        return error;
    int done = 0;
    const KeepGoing keepGoing = asking(progress, done, 1);
    // A large picture is drawn once, the quick way (layers kept for the next frame, each as
    // large as the picture) costing four times its memory.
    const bool large = qint64(request.size.width()) * request.size.height() > kLargePicture;
    QImage image = large ? drawnOnce(request, keepGoing) : mapImage(request);
    if (image.isNull())
        return cancelledMessage();
    done = 1;
    if (!keepGoing())
        return cancelledMessage();
    // Only the indexed copy is kept while the file is written, when there is one.
    const QImage indexed = indexedCopy(image, keepGoing);
    if (!keepGoing())
        return cancelledMessage();
    if (!indexed.isNull())
        image = QImage();
    const drift::ModelInfo* compared = request.compare ? request.compareInfo : nullptr;
    return writePngFile(path, indexed.isNull() ? image : indexed,
                        description(request.age, request.info, compared),
                        metadataSource(request.info, compared), keepGoing);
}

} // namespace exporting
