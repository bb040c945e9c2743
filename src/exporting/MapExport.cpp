#include "exporting/MapExport.h"

#include "drift/palette.h"
#include "map/GeologicTime.h"
#include "map/PinLayer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace exporting {

namespace {

constexpr int kGifPaletteSize = 16; // the twelve map colours, padded to a power of two

QString savingError(const QSaveFile& file) {
    return QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
}

// Opens `path` for writing beside itself; nothing reaches the name until commit().
QString openForSaving(QSaveFile& file) {
    if (!file.open(QIODevice::WriteOnly))
        return savingError(file);
    return {};
}

QString commit(QSaveFile& file) {
    if (!file.commit())
        return savingError(file);
    return {};
}

// The captions' lettering: a fixed family, so that every run letters alike, and not the one
// the map's names are lettered in. Qt's font engines of one family share one face, and
// lettering text in it between two maps can move the names' outlines by a pixel: the first
// map of a run would differ from the second.
QFont captionFont(double pixelSize) {
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QRgb gifColour(int index) {
    return index < int(drift::kMapColours.size()) ? drift::kMapColours[std::size_t(index)] : 0;
}

int writeToSaveFile(GifFileType* gif, const GifByteType* data, int length) {
    auto* file = static_cast<QSaveFile*>(gif->UserData);
    return int(file->write(reinterpret_cast<const char*>(data), length));
}

QString gifError(int code) {
    const char* text = GifErrorString(code);
    return QStringLiteral("cannot write the animation: %1")
        .arg(QString::fromUtf8(text ? text : "unknown error"));
}

} // namespace

std::optional<Format> formatFor(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return Format::Png;
    if (suffix == QLatin1String("svg"))
        return Format::Svg;
    if (suffix == QLatin1String("gif"))
        return Format::Gif;
    return std::nullopt;
}

QString checkSize(QSize size) {
    if (size.width() <= 0 || size.height() <= 0)
        return QStringLiteral("a size must be at least 1 x 1 pixels");
    if (size.width() > kMaxWidth)
        return QStringLiteral("a size can be at most %1 pixels wide").arg(kMaxWidth);
    if (size.height() > kMaxHeight)
        return QStringLiteral("a size can be at most %1 pixels high").arg(kMaxHeight);
    return {};
}

QString checkSpan(double from, double to, double step) {
    for (const double age : {from, to}) {
        if (!std::isfinite(age) || age < 0 || age > map::oldestAge)
            return QStringLiteral("an age must be between 0 and %1 million years")
                .arg(map::oldestAge);
    }
    if (!std::isfinite(step) || step <= 0)
        return QStringLiteral("a step must be more than 0 million years");
    if (from == to)
        return QStringLiteral("an animation needs two different ages");
    return {};
}

std::vector<double> gifAges(const GifRequest& request) {
    std::vector<double> ages;
    const double span = std::abs(request.to - request.from);
    const double direction = request.to < request.from ? -1 : 1;
    const auto steps = std::size_t(std::floor(span / request.step + 1e-9));
    for (std::size_t i = 0; i <= steps; ++i)
        ages.push_back(request.from + direction * double(i) * request.step);
    if (std::abs(ages.back() - request.to) > 1e-9)
        ages.push_back(request.to);
    return ages;
}

QString description(double age) {
    return map::ageInWords(age) + QStringLiteral(". Plate model: ") + QString::fromUtf8(kCitation);
}

namespace {

// The largest lettering up to `pixelSize` in which `text` fits `width`.
QFont fittedFont(const QString& text, double pixelSize, double width, QPaintDevice* device) {
    QFont font = captionFont(pixelSize);
    for (int tries = 0; tries < 8; ++tries) {
        const double advance = QFontMetricsF(font, device).horizontalAdvance(text);
        if (advance <= width || font.pixelSize() <= 1)
            break;
        font = captionFont(std::max(1.0, std::floor(font.pixelSize() * width / advance)));
    }
    return font;
}

} // namespace

void paintMap(QPainter& painter, const QRectF& target, map::MapRenderer& renderer, double age,
              const map::Viewpoint& view, std::span<const places::Pin> pins,
              const map::PinOptions& pinOptions) {
    painter.fillRect(target, QColor::fromRgb(drift::colour::kSurround));
    const QString ageText = map::ageInWords(age);
    const QString sourceText = QString::fromUtf8(kCitation);
    // The captions: the age, and under it the model's source in smaller letters, centred in
    // a room under the Earth. The map has that room in its own shape, where the pictures
    // have their caption; the globe is drawn above a strip kept for them.
    QRectF room, earth = target;
    double unit = 1; // the size of one pixel of the pictures
    if (view.kind == map::Viewpoint::Kind::Map) {
        const drift::MapFrame frame = map::MapRenderer::mapFrameFor(target);
        unit = frame.halfHeight / 97;
        const double top = frame.southPoleY() + 4 * unit;
        const double bottom = std::min(target.bottom(), frame.southPoleY() + 44 * unit);
        room = QRectF(frame.leftEdge(), top, frame.rightEdge() - frame.leftEdge(),
                      std::max(0.0, bottom - top));
    } else {
        unit = std::min(target.width() / drift::MapFrame::kWidth,
                        target.height() / drift::MapFrame::kHeight);
        const double strip = std::min(target.height() / 3, 36 * unit);
        earth.setHeight(target.height() - strip);
        room = QRectF(target.left(), earth.bottom(), target.width(), strip);
    }
    const QRectF ageBox(room.left(), room.top(), room.width(), room.height() * 0.55);
    const QRectF sourceBox(room.left(), ageBox.bottom(), room.width(),
                           room.height() - ageBox.height());
    const QFont ageFont =
        fittedFont(ageText, std::max(6.0, 13 * unit), ageBox.width(), painter.device());
    const QFont sourceFont =
        fittedFont(sourceText, std::max(5.0, 9 * unit), sourceBox.width(), painter.device());
    // The pins are lettered with the map's names, in one; a file shows no selection.
    map::PinOptions options = pinOptions;
    options.selected = -1;
    renderer.setPins({pins.begin(), pins.end()}, std::move(options));
    renderer.paint(painter, earth, age, view);
    painter.save();
    painter.setPen(QColor::fromRgb(drift::colour::kInk));
    painter.setFont(ageFont);
    painter.drawText(ageBox, Qt::AlignHCenter | Qt::AlignVCenter, ageText);
    painter.setFont(sourceFont);
    painter.drawText(sourceBox, Qt::AlignHCenter | Qt::AlignVCenter, sourceText);
    painter.restore();
}

QImage mapImage(const MapRequest& request, map::MapRenderer& renderer) {
    QImage image(request.size, QImage::Format_RGB32);
    image.fill(drift::colour::kSurround);
    renderer.setModel(request.model);
    QPainter painter(&image);
    paintMap(painter, QRectF(QPointF(0, 0), QSizeF(request.size)), renderer, request.age,
             request.view, request.pins, request.pinOptions);
    return image;
}

QImage mapImage(const MapRequest& request) {
    map::MapRenderer renderer;
    return mapImage(request, renderer);
}

QString writePng(const QString& path, const QImage& image, const QString& title) {
    QSaveFile file(path);
    if (QString error = openForSaving(file); !error.isEmpty())
        return error;
    QImageWriter writer(&file, "png");
    // zlib's fastest level: the maps' flat colours pack nearly as well, in a fraction of the
    // time of the default.
    writer.setCompression(1);
    // Metadata as text chunks; the writer adds no time of its own.
    writer.setText(QStringLiteral("Title"), title);
    writer.setText(QStringLiteral("Source"), QString::fromUtf8(kCitation));
    writer.setText(QStringLiteral("Software"), QStringLiteral("Pangeo"));
    if (!writer.write(image)) {
        file.cancelWriting();
        return QStringLiteral("cannot write %1: %2").arg(path, writer.errorString());
    }
    return commit(file);
}

QString writePng(const QString& path, const MapRequest& request) {
    if (QString error = checkSize(request.size); !error.isEmpty())
        return error;
    return writePng(path, mapImage(request), description(request.age));
}

QString writeSvg(const QString& path, const MapRequest& request) {
    if (QString error = checkSize(request.size); !error.isEmpty())
        return error;
    QSaveFile file(path);
    if (QString error = openForSaving(file); !error.isEmpty())
        return error;
    // Drawn into memory first: the generator reports no write errors of its own.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    map::MapRenderer renderer;
    renderer.setModel(request.model);
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(request.size);
        generator.setViewBox(QRect(QPoint(0, 0), request.size));
        generator.setResolution(96);
        generator.setTitle(map::ageInWords(request.age));
        generator.setDescription(description(request.age));
        QPainter painter(&generator);
        paintMap(painter, QRectF(QPointF(0, 0), QSizeF(request.size)), renderer, request.age,
                 request.view, request.pins, request.pinOptions);
        painter.end();
    }
    QByteArray svg = buffer.data();
    // The names are lettered as outlines; the description gives them as words as well.
    const QStringList names = renderer.letteredNames();
    if (!names.isEmpty()) {
        const QByteArray words =
            (QStringLiteral(". Names: ") + names.join(QStringLiteral(", ")).toHtmlEscaped())
                .toUtf8();
        const qsizetype end = svg.indexOf("</desc>");
        if (end >= 0)
            svg.insert(end, words);
    }
    if (file.write(svg) != svg.size()) {
        file.cancelWriting();
        return savingError(file);
    }
    return commit(file);
}

Quantiser::Quantiser() : cache_(1 << 15, -1) {}

int Quantiser::indexOf(QRgb rgb) {
    const int key = ((qRed(rgb) >> 3) << 10) | ((qGreen(rgb) >> 3) << 5) | (qBlue(rgb) >> 3);
    signed char& cached = cache_[std::size_t(key)];
    if (cached >= 0)
        return cached;
    // The middle of the 15-bit cell, so that the answer does not hang on which pixel came first.
    const int r = ((key >> 10) << 3) | 4, g = (((key >> 5) & 31) << 3) | 4,
              b = ((key & 31) << 3) | 4;
    int best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < drift::kMapColours.size(); ++i) {
        const QRgb c = drift::kMapColours[i];
        const long dr = qRed(c) - r, dg = qGreen(c) - g, db = qBlue(c) - b;
        // Weighted as the eye weighs them, roughly.
        const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = int(i);
        }
    }
    // Exact map colours always map to themselves, whatever their cell's middle is nearest.
    cached = static_cast<signed char>(best);
    return best;
}

void Quantiser::quantise(const QImage& image, std::vector<unsigned char>& out) {
    const QImage rgb =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
            ? image
            : image.convertToFormat(QImage::Format_RGB32);
    out.resize(std::size_t(rgb.width()) * std::size_t(rgb.height()));
    std::size_t k = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        QRgb last = ~line[0];
        unsigned char lastIndex = 0;
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb pixel = line[x] & 0xFFFFFF;
            if (pixel != last) {
                last = pixel;
                const auto exact =
                    std::find(drift::kMapColours.begin(), drift::kMapColours.end(), pixel);
                lastIndex = static_cast<unsigned char>(exact != drift::kMapColours.end()
                                                           ? exact - drift::kMapColours.begin()
                                                           : indexOf(pixel));
            }
            out[k++] = lastIndex;
        }
    }
}

QString writeGif(const QString& path, const GifRequest& request) {
    if (QString error = checkSize(request.map.size); !error.isEmpty())
        return error;
    if (QString error = checkSpan(request.from, request.to, request.step); !error.isEmpty())
        return error;
    QSaveFile file(path);
    if (QString error = openForSaving(file); !error.isEmpty())
        return error;

    int code = 0;
    GifFileType* gif = EGifOpen(&file, &writeToSaveFile, &code);
    if (!gif) {
        file.cancelWriting();
        return gifError(code);
    }
    auto fail = [&](int error) {
        int ignored = 0;
        EGifCloseFile(gif, &ignored);
        file.cancelWriting();
        return gifError(error);
    };
    EGifSetGifVersion(gif, true);

    GifColorType colours[kGifPaletteSize];
    for (int i = 0; i < kGifPaletteSize; ++i) {
        const QRgb c = gifColour(i);
        colours[i] = {GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }
    ColorMapObject* palette = GifMakeMapObject(kGifPaletteSize, colours);
    const int width = request.map.size.width(), height = request.map.size.height();
    const int screen = EGifPutScreenDesc(gif, width, height, 8, 0, palette);
    GifFreeMapObject(palette);
    if (screen == GIF_ERROR)
        return fail(gif->Error);

    // Round and round: the NETSCAPE2.0 application block with a loop count of 0 (for ever).
    GifByteType loopName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    GifByteType loop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, sizeof loopName, loopName) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif) == GIF_ERROR)
        return fail(gif->Error);

    const std::vector<double> ages = gifAges(request);
    const QByteArray comment = (map::ageInWords(ages.front()) + QStringLiteral(" to ") +
                                map::ageInWords(ages.back()).toLower() +
                                QStringLiteral(". Plate model: ") + QString::fromUtf8(kCitation))
                                   .toUtf8();
    // A comment's sub-blocks hold at most 255 bytes each.
    if (EGifPutExtensionLeader(gif, COMMENT_EXT_FUNC_CODE) == GIF_ERROR)
        return fail(gif->Error);
    for (qsizetype at = 0; at < comment.size(); at += 255) {
        const auto length = int(std::min<qsizetype>(255, comment.size() - at));
        if (EGifPutExtensionBlock(gif, length, comment.constData() + at) == GIF_ERROR)
            return fail(gif->Error);
    }
    if (EGifPutExtensionTrailer(gif) == GIF_ERROR)
        return fail(gif->Error);

    map::MapRenderer renderer;
    Quantiser quantiser;
    std::vector<unsigned char> indices;
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = std::max(1, request.frameDelayMs / 10);
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType controlBytes[4];
    EGifGCBToExtension(&control, controlBytes);
    for (const double age : ages) {
        MapRequest frame = request.map;
        frame.age = age;
        quantiser.quantise(mapImage(frame, renderer), indices);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof controlBytes, controlBytes) ==
                GIF_ERROR ||
            EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_ERROR)
            return fail(gif->Error);
        for (int y = 0; y < height; ++y) {
            if (EGifPutLine(gif, indices.data() + std::size_t(y) * std::size_t(width), width) ==
                GIF_ERROR)
                return fail(gif->Error);
        }
    }
    if (EGifCloseFile(gif, &code) == GIF_ERROR) {
        file.cancelWriting();
        return gifError(code);
    }
    if (file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return savingError(file);
    }
    return commit(file);
}

QString writeMap(const QString& path, const MapRequest& request, const GifRequest& gif) {
    const std::optional<Format> format = formatFor(path);
    if (!format)
        return QStringLiteral("cannot tell the format of %1: name it .png, .svg or .gif").arg(path);
    switch (*format) {
    case Format::Png:
        return writePng(path, request);
    case Format::Svg:
        return writeSvg(path, request);
    case Format::Gif: {
        GifRequest span = gif;
        span.map = request;
        return writeGif(path, span);
    }
    }
    return {};
}

} // namespace exporting
