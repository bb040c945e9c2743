// Maps to take away: the explorer's map at any age written as a PNG picture, an SVG drawing or
// an animated GIF of a span of ages. Qt Gui only, no widgets: the command line writes them
// without a display. Every file is written beside its target and renamed into place, so a
// failed export leaves nothing behind, and the same request gives the same bytes every time.
#pragma once

#include "drift/qt/catalogue.h"
#include "map/CompareOutline.h"
#include "map/GeologicTime.h"
#include "map/MapRenderer.h"
#include "map/PinLayer.h"
#include "places/pin.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

class QPainter;

namespace drift {
class Model;
}

namespace exporting {

// The widest picture written, in pixels.
inline constexpr int kMaxWidth = 8000;
// The tallest: the map's own shape (309 x 250) at the widest, with room to spare.
inline constexpr int kMaxHeight = 8000;
// An animation's frames are smaller: at most this wide and this high. A frame of 2000 x 1618
// takes about a second, so the longest span (411 frames) about seven minutes, with its
// progress shown.
inline constexpr int kMaxGifSide = 2000;

enum class Format { Png, Svg, Gif };

// The format a file name asks for by its extension (case aside), or none.
std::optional<Format> formatFor(const QString& fileName);

// What a map shows beyond the land, the names and the pins, when asked for: today's coastlines
// as a ghost, the latitudes named, and a key of the symbols shown.
struct Overlays {
    bool todayCoasts = false;
    bool latitudes = false;
    bool legend = false;
    bool operator==(const Overlays&) const = default;
};

// One map: the model at one age, seen one way, at a size in pixels.
struct MapRequest {
    const drift::Model* model = nullptr;
    double age = 0;
    map::Viewpoint view;
    QSize size{1236, 1000};
    // Marked on the map where they were at the age, with their names, and the tracks asked for
    // (the selection is not drawn in a file).
    std::vector<places::Pin> pins;
    // The model's entry in the catalogue, named in the captions and the metadata; the default
    // model's when null.
    const drift::ModelInfo* info = nullptr;
    // A second model outlined over the map at the same age, and its entry; none when null.
    const drift::Model* compare = nullptr;
    const drift::ModelInfo* compareInfo = nullptr;
    map::PinOptions pinOptions;
    Overlays overlays;
    // The model's plate boundaries drawn over the land, with their legend; none when null.
    const map::Boundaries* boundaries = nullptr;
    // The age and its period lettered large in a corner of the map, as the explorer shows them
    // while it plays.
    bool ageOnMap = false;
    // Without it, the map alone as it lies under its lettering: no names, no captions (their
    // room is kept, plain) and no legend. The command line always letters its maps; the map
    // alone is what another drawing of the same frame is checked against.
    bool lettered = true;
};

// An animation from one age to another in steps of a whole number of million years, the ages
// going the way from `from` to `to`; both ends are frames.
struct GifRequest {
    MapRequest map; // map.age is not used
    double from = 225;
    double to = 0;
    double step = 1;
    int frameDelayMs = 100; // how long each frame shows
};

// Told how many frames of how many are written (a picture is one frame, told once it is drawn),
// and told the same count again, often, while a frame is drawn and written; answers whether to
// go on. When it answers no, the export stops and leaves nothing: it is asked last just before
// the file is put in place, and an export that answers a path's writer with no error has put its
// file in place.
using Progress = std::function<bool(int done, int total)>;

// Empty when the size can be written; otherwise why not, in words for the user.
QString checkSize(QSize size);
// The same for a span of ages and its step: both ages 0 to `oldest` (a model's span), at least
// one step apart.
QString checkSpan(double from, double to, double step, double oldest = map::oldestAge);
// The same for a whole animation: its span (within its model's), and its frames' size within
// kMaxGifSide.
QString checkGif(const GifRequest& request);

// The ages a GIF of the request shows, in order.
std::vector<double> gifAges(const GifRequest& request);

// Draws the map into `target` with the pins where they were at the age and the tracks asked for
// in `pinOptions`, and two captions under it: the age in words and the model's short citation
// (`info`, the default model's when null). With `compare` holding a model, its land is outlined
// over the map, a legend names both, and the caption names the compared model (`compareInfo`) too.
// `overlays` adds today's coasts and the latitudes; with its legend, one key of every symbol
// shown (both models' names among them) takes the compared model's legend's place.
void paintMap(QPainter& painter, const QRectF& target, map::MapRenderer& renderer, double age,
              const map::Viewpoint& view, std::span<const places::Pin> pins = {},
              const drift::ModelInfo* info = nullptr, map::CompareOutline* compare = nullptr,
              const drift::ModelInfo* compareInfo = nullptr, const map::PinOptions& pinOptions = {},
              const Overlays& overlays = {}, bool lettered = true);
// The request's map, model, boundaries, age on the map, compared model, pins, overlays and
// lettering, drawn by `renderer` with paintMap over the whole of the painter's device, as large
// as the request.
void paintRequest(QPainter& painter, const MapRequest& request, map::MapRenderer& renderer);
// The caption under the map naming the model, and the compared one if any.
QString captionSource(const drift::ModelInfo* info, const drift::ModelInfo* compareInfo = nullptr);
// The full reference of the model, and of the compared one if any, for the files' metadata.
QString metadataSource(const drift::ModelInfo* info, const drift::ModelInfo* compareInfo = nullptr);

// The map of the request as a picture of exactly its size, captions included.
QImage mapImage(const MapRequest& request);
QImage mapImage(const MapRequest& request, map::MapRenderer& renderer);
// The same drawn once, as large PNG files are: the renderer keeps none of the layers it keeps to
// draw frame after frame quickly, each as large as the picture, so that the picture is the only
// thing its size in memory.
QImage mapImageOnce(const MapRequest& request);
// The same, asking `keepGoing` once it is recorded and before it is played onto the picture: a
// null picture when it answers no.
QImage drawnOnce(const MapRequest& request, const std::function<bool()>& keepGoing);

// The text every file carries: the age in words and the citation of the model, and of the
// compared model if any.
QString description(double age, const drift::ModelInfo* info = nullptr,
                    const drift::ModelInfo* compareInfo = nullptr);

// Each writes `path` and answers an empty string, or leaves nothing and answers why not. Only
// a regular file or a new name is written: a folder, a device or a pipe (also through a
// symbolic link) is refused and left as it was. PNG files are compressed, as an indexed
// picture when it has no more than 256 colours.
QString writePng(const QString& path, const MapRequest& request, const Progress& progress = {});
// `source` is the metadata's "Source" (the default model's full reference when empty).
QString writePng(const QString& path, const QImage& image, const QString& title,
                 const QString& source = {});
QString writeSvg(const QString& path, const MapRequest& request, const Progress& progress = {});
QString writeGif(const QString& path, const GifRequest& request, const Progress& progress = {});
// By the file name's extension; a GIF spans `gif` (its map taken from `request`).
QString writeMap(const QString& path, const MapRequest& request, const GifRequest& gif,
                 const Progress& progress = {});
// What the writers answer when their progress said to stop.
QString cancelledMessage();
// For a program ending on a signal (Ctrl+C): whether it may end at once, leaving nothing and any
// old file untouched, because no export has a file open, or only one that has no name until it
// is put in place (and is not being put in place); if so, no file is opened or put in place from
// then on. Otherwise the export is stopped through its progress, which leaves the old file or
// the new one whole. Safe to call from a signal handler.
bool stopAtOnce();

} // namespace exporting
