// Animated GIF files: a frame an age, each map's pixels made indices of the twelve map colours,
// looping for ever, with the span and the model said in a comment.
#include "exporting/MapExport.h"
#include "exporting/Quantiser.h"
#include "exporting/SaveFile.h"

#include "drift/palette.h"
#include "map/GeologicTime.h"

#include <QCoreApplication>

#include <gif_lib.h>

#include <algorithm>
#include <cmath>

namespace exporting {

namespace {

// The twelve map colours, padded to a power of two.
constexpr int kGifPaletteSize = 16;

QRgb gifColour(int index) {
    return index < int(drift::kMapColours.size()) ? drift::kMapColours[std::size_t(index)] : 0;
}

int writeToSaveFile(GifFileType* gif, const GifByteType* data, int length) {
    auto* sink = static_cast<SaveSink*>(gif->UserData);
    return int(sink->write(reinterpret_cast<const char*>(data), length));
}

QString gifError(int code) {
    const char* text = GifErrorString(code);
    return QCoreApplication::translate("MapExport", "cannot write the animation: %1")
        .arg(QString::fromUtf8(text ? text : "unknown error"));
}

} // namespace

QString writeGif(const QString& path, const GifRequest& request, const Progress& progress) {
    if (QString error = checkGif(request); !error.isEmpty())
        return error;
    QSaveFile file(path);
    if (QString error = openForSaving(file); !error.isEmpty())
        return error;

    const std::vector<double> ages = gifAges(request);
    int done = 0;
    SaveSink sink(file, asking(progress, done, int(ages.size())));
    int code = 0;
    GifFileType* gif = EGifOpen(&sink, &writeToSaveFile, &code);
    if (!gif) {
        file.cancelWriting();
        return gifError(code);
    }
    auto fail = [&](int error) {
        int ignored = 0;
        EGifCloseFile(gif, &ignored);
        // The system's word says more than the library's ("disk full?").
        if (sink.stopped() || !sink.failure().isEmpty())
            return giveUp(file, sink, QString());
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

    // The last age mid-sentence: the present in lower case, a period by its name.
    const QString last = std::lround(ages.back()) <= 0
                             ? QCoreApplication::translate("MapExport", "the present day")
                             : map::ageInWords(ages.back());
    const QByteArray comment =
        QCoreApplication::translate("MapExport", "%1 to %2. Plate model: %3")
            .arg(map::ageInWords(ages.front()), last,
                 metadataSource(request.map.info,
                                request.map.compare ? request.map.compareInfo : nullptr))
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
        if (!sink.failure().isEmpty() || sink.stopped())
            return fail(E_GIF_ERR_WRITE_FAILED);
        MapRequest frame = request.map;
        frame.age = age;
        const QImage drawn = mapImage(frame, renderer);
        if (sink.stopped())
            return fail(E_GIF_ERR_WRITE_FAILED);
        quantiser.quantise(drawn, indices);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof controlBytes, controlBytes) ==
                GIF_ERROR ||
            EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_ERROR)
            return fail(gif->Error);
        for (int y = 0; y < height; ++y) {
            if (EGifPutLine(gif, indices.data() + std::size_t(y) * std::size_t(width), width) ==
                GIF_ERROR)
                return fail(gif->Error);
        }
        ++done;
    }
    if (sink.stopped())
        return fail(E_GIF_ERR_WRITE_FAILED);
    if (EGifCloseFile(gif, &code) == GIF_ERROR) {
        if (sink.stopped() || !sink.failure().isEmpty())
            return giveUp(file, sink, QString());
        file.cancelWriting();
        return gifError(code);
    }
    return commit(file, sink);
}

} // namespace exporting
