// The map's picture as every file shows it, with its captions and its legend, and a file of it
// written in the format its name asks for. The writers of each format, the checks of a request
// and the safe writing of a file are in files of their own beside this one.
#include "exporting/MapExport.h"

#include "atlas/caption.h"
#include "atlas/key.h"
#include "drift/palette.h"
#include "drift/qt/io.h"
#include "map/AgeCaption.h"
#include "map/CompareOutline.h"
#include "map/FixedFace.h"
#include "map/GeologicTime.h"
#include "map/Legend.h"
#include "map/PinLayer.h"
#include "map/Viewport.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <cmath>

namespace exporting {

namespace {

const drift::ModelInfo& orDefault(const drift::ModelInfo* info) {
    return info ? *info : drift::Catalogue::defaultModel();
}

} // namespace

QString captionSource(const drift::ModelInfo* info, const drift::ModelInfo* compareInfo) {
    if (compareInfo)
        return QCoreApplication::translate("MapExport", "Plate model: %1, outlined: %2")
            .arg(orDefault(info).shortCitation, compareInfo->shortCitation);
    return QCoreApplication::translate("MapExport", "Plate model: %1")
        .arg(orDefault(info).shortCitation);
}

QString metadataSource(const drift::ModelInfo* info, const drift::ModelInfo* compareInfo) {
    if (compareInfo)
        return QCoreApplication::translate("MapExport", "%1 Compared with: %2")
            .arg(orDefault(info).citation, compareInfo->citation);
    return orDefault(info).citation;
}

QString description(double age, const drift::ModelInfo* info, const drift::ModelInfo* compareInfo) {
    return QCoreApplication::translate("MapExport", "%1. Plate model: %2")
        .arg(map::ageInWords(age), metadataSource(info, compareInfo));
}

void paintMap(QPainter& painter, const QRectF& target, map::MapRenderer& renderer, double age,
              const map::Viewpoint& view, std::span<const places::Pin> pins,
              const drift::ModelInfo* info, map::CompareOutline* compare,
              const drift::ModelInfo* compareInfo, const map::PinOptions& pinOptions,
              const Overlays& overlays, bool lettered) {
    painter.fillRect(target, QColor::fromRgb(drift::colour::kSurround));
    const bool comparing = compare && compare->model() && renderer.model();
    const QString ageText = map::ageInWords(age);
    const QString sourceText = captionSource(info, comparing ? compareInfo : nullptr);
    // The captions: the age, and under it the model's source in smaller letters, centred in
    // a room under the Earth. The pictures' map has that room in its own shape, where the
    // pictures have their caption; the world map and the globe are drawn above a strip kept for
    // them. A file keeps the pictures' frame, whatever fit the window shows: the captions' room
    // is measured in it.
    map::Viewpoint framed = view;
    framed.fit = map::Viewpoint::Fit::Picture;
    const QByteArray ageUtf8 = ageText.toUtf8(), sourceUtf8 = sourceText.toUtf8();
    const atlas::CaptionLayout captions = atlas::layoutCaptions(
        drift::qt::fromQt(target), framed, drift::qt::textOf(ageUtf8),
        drift::qt::textOf(sourceUtf8), map::FixedFaceMetrics(painter.device()));
    const QRectF earth = drift::qt::toQt(captions.earth);
    const QRectF ageBox = drift::qt::toQt(captions.age),
                 sourceBox = drift::qt::toQt(captions.source);
    const QFont ageFont = map::fixedFace(captions.agePixels);
    const QFont sourceFont = map::fixedFace(captions.sourcePixels);
    // The pins are lettered with the map's names, in one; a file shows no selection.
    map::PinOptions options = pinOptions;
    options.selected = -1;
    // Tracks reach back as far as the model is published for.
    if (options.oldestAge <= 0)
        options.oldestAge = orDefault(info).span;
    renderer.pins().setPins({pins.begin(), pins.end()}, std::move(options));
    // The compared outline goes under the lettering.
    renderer.setCompare(comparing ? compare : nullptr);
    const int layers = renderer.layers();
    renderer.setLayers((lettered ? map::MapRenderer::AllLayers
                                 : map::MapRenderer::AllLayers & ~map::MapRenderer::Names) |
                       (overlays.todayCoasts ? map::MapRenderer::TodayCoasts : 0) |
                       (overlays.latitudes ? map::MapRenderer::Latitudes : 0));
    renderer.paint(painter, earth, age, framed);
    renderer.setLayers(layers);
    renderer.setCompare(nullptr);
    if (!lettered)
        return;
    if (overlays.legend) {
        // One key of everything shown, clear of the captions and of the lettering.
        map::LegendContents contents;
        contents.modelName = orDefault(info).shortCitation;
        if (comparing)
            contents.comparedName =
                compareInfo ? compareInfo->shortCitation
                            : QCoreApplication::translate("MapExport", "Compared model");
        contents.todayCoasts = overlays.todayCoasts;
        contents.latitudes = overlays.latitudes;
        if (const map::PinGeometry* drawn = renderer.pins().lastGeometry())
            contents.takePins(*drawn);
        const std::vector<map::LegendEntry> entries = map::legendEntries(contents);
        std::vector<QRectF> clear = {
            QFontMetricsF(ageFont, painter.device())
                .boundingRect(ageBox, Qt::AlignHCenter | Qt::AlignVCenter, ageText),
            QFontMetricsF(sourceFont, painter.device())
                .boundingRect(sourceBox, Qt::AlignHCenter | Qt::AlignVCenter, sourceText),
        };
        if (const std::optional<QRectF> onMap = renderer.ageCaption().box())
            clear.push_back(*onMap);
        for (const map::Lettering& lettered : renderer.lettering())
            clear.push_back(lettered.box);
        const map::Viewport viewport(earth, framed);
        map::paintLegend(painter, earth, map::legendBox(painter, viewport, entries, clear),
                         entries);
    } else if (comparing) {
        // In a corner that covers neither the captions (the age on the map among them) nor,
        // where it can, the Earth: laid out by the core, as the page lays out its own.
        std::vector<drift::Box> onMap;
        if (const std::optional<QRectF> box = renderer.ageCaption().box())
            onMap.push_back(drift::qt::fromQt(*box));
        const QString filledName = orDefault(info).shortCitation;
        const QString outlinedName =
            compareInfo ? compareInfo->shortCitation
                        : QCoreApplication::translate("MapExport", "Compared model");
        const QByteArray filled = filledName.toUtf8(), outlined = outlinedName.toUtf8();
        map::CompareOutline::paintKey(
            painter,
            atlas::pictureKey(framed, captions, drift::qt::textOf(ageUtf8),
                              drift::qt::textOf(sourceUtf8), drift::qt::textOf(filled),
                              drift::qt::textOf(outlined), map::FixedFaceMetrics(painter.device()),
                              onMap),
            filledName, outlinedName);
    }
    painter.save();
    painter.setPen(QColor::fromRgb(drift::colour::kInk));
    painter.setFont(ageFont);
    painter.drawText(ageBox, Qt::AlignHCenter | Qt::AlignVCenter, ageText);
    painter.setFont(sourceFont);
    painter.drawText(sourceBox, Qt::AlignHCenter | Qt::AlignVCenter, sourceText);
    painter.restore();
}

void paintRequest(QPainter& painter, const MapRequest& request, map::MapRenderer& renderer) {
    renderer.setModel(request.model);
    renderer.setBoundaries(request.boundaries);
    renderer.ageCaption().setShown(request.ageOnMap);
    map::CompareOutline compare;
    compare.setModel(request.compare);
    paintMap(painter, QRectF(QPointF(0, 0), QSizeF(request.size)), renderer, request.age,
             request.view, request.pins, request.info, &compare, request.compareInfo,
             request.pinOptions, request.overlays, request.lettered);
}

QImage mapImage(const MapRequest& request, map::MapRenderer& renderer) {
    QImage image(request.size, QImage::Format_RGB32);
    image.fill(drift::colour::kSurround);
    QPainter painter(&image);
    paintRequest(painter, request, renderer);
    return image;
}

QImage mapImage(const MapRequest& request) {
    map::MapRenderer renderer;
    return mapImage(request, renderer);
}

QImage mapImageOnce(const MapRequest& request) {
    return drawnOnce(request, {});
}

QImage drawnOnce(const MapRequest& request, const std::function<bool()>& keepGoing) {
    // Recorded first: the renderer draws into a recording as into a drawing, keeping nothing of
    // the picture's size, and the recording is played onto the one picture. (Played in bands of
    // rows, each clipped, it takes many times as long.)
    QPicture recording;
    {
        map::MapRenderer renderer;
        QPainter painter(&recording);
        paintRequest(painter, request, renderer);
    }
    QImage image(request.size, QImage::Format_RGB32);
    image.fill(drift::colour::kSurround);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (keepGoing && !keepGoing())
        return {};
    recording.play(&painter);
    return image;
}

QString writeMap(const QString& path, const MapRequest& request, const GifRequest& gif,
                 const Progress& progress) {
    const std::optional<Format> format = formatFor(path);
    if (!format)
        return QCoreApplication::translate(
                   "MapExport", "cannot tell the format of %1: name it .png, .svg or .gif")
            .arg(path);
    switch (*format) {
    case Format::Png:
        return writePng(path, request, progress);
    case Format::Svg:
        return writeSvg(path, request, progress);
    case Format::Gif: {
        GifRequest span = gif;
        span.map = request;
        return writeGif(path, span, progress);
    }
    }
    return {};
}

} // namespace exporting
