#include "ExportJob.h"

#include "CommandValues.h"
#include "drift/qt/catalogue.h"
#include "map/Boundaries.h"
#include "places/pin.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <vector>

ExportJob readExport(const CommandLine& line) {
    ExportJob job;
    job.fileName = line.value("--export");
    const std::string& fileName = job.fileName;
    // The name is used as given or not at all: a name that is not UTF-8 would be written
    // under another.
    if (!isUtf8(fileName))
        throw Refusal{said(QCoreApplication::translate(
                               "CommandLine", "cannot write %1: a file name must be UTF-8"),
                           quoted(fileName))};
    job.path = QString::fromStdString(fileName);
    const std::optional<exporting::Format> format = exporting::formatFor(job.path);
    if (!format)
        //: The endings are the file types' and stay as they are.
        throw Refusal{
            said(QCoreApplication::translate(
                     "CommandLine", "cannot tell the format of %1: name it .png, .svg or .gif"),
                 quoted(fileName))};

    const drift::ModelInfo& info = modelOption(line, "--model");
    const drift::ModelInfo* compare =
        line.has("--compare") ? &modelOption(line, "--compare") : nullptr;
    exporting::MapRequest& request = job.request;
    request.info = &info;
    request.compareInfo = compare;
    // Only a model whose topologies the program carries has boundaries to draw.
    if (line.has("--boundaries") && !map::Boundaries::available(info.id))
        throw Refusal{said(QCoreApplication::translate(
                               "CommandLine", "%1: the plate boundaries of %2 are not available "
                                              "here (only those of %3)"),
                           "--boundaries", info.id.toStdString(),
                           drift::Catalogue::defaultModel().id.toStdString())};
    request.age = ageOption(line, "--age", 0, info);
    if (line.has("--size")) {
        const auto size = parseSize(line.value("--size"));
        if (!size)
            //: WIDTHxHEIGHT is how the size is typed: translate WIDTH and HEIGHT, keep the x.
            throw Refusal{said(QCoreApplication::translate(
                                   "CommandLine", "%1 takes WIDTHxHEIGHT in pixels, not %2"),
                               "--size", quoted(line.value("--size")))};
        request.size = QSize(size->first, size->second);
        if (const QString error = exporting::checkSize(request.size); !error.isEmpty())
            throw Refusal{error.toStdString()};
    }
    if (line.has("--view")) {
        const std::string view = line.value("--view");
        if (view == "map")
            request.view.kind = map::Viewpoint::Kind::Map;
        else if (view == "world")
            request.view.kind = map::Viewpoint::Kind::World;
        else if (view == "globe")
            request.view.kind = map::Viewpoint::Kind::Globe;
        else
            //: "map", "world" and "globe" are the values typed and stay in English.
            throw Refusal{said(
                QCoreApplication::translate("CommandLine", "%1 takes map, world or globe, not %2"),
                "--view", quoted(view))};
    }
    if (line.has("--centre")) {
        const std::optional<double> centre = parseNumber(line.value("--centre"));
        if (!centre || *centre < -180 || *centre > 180)
            throw Refusal{said(
                QCoreApplication::translate(
                    "CommandLine", "%1 takes a longitude from -180 to 180 degrees east, not %2"),
                "--centre", quoted(line.value("--centre")))};
        request.view.centreLon = *centre;
    }

    exporting::GifRequest& gif = job.gif;
    // A span of ages is a GIF's alone; a GIF's span, given whole, leaves --age unused.
    for (const char* option : {"--from", "--to"})
        if (*format != exporting::Format::Gif && line.has(option))
            throw Refusal{said(QCoreApplication::translate(
                                   "CommandLine", "%1 does nothing with %2: only a GIF spans ages"),
                               quoted(option), quoted(fileName))};
    if (*format == exporting::Format::Gif && line.has("--from") && line.has("--age"))
        throw Refusal{said(QCoreApplication::translate("CommandLine", "%1 does nothing with %2"),
                           quoted("--age"), quoted("--from"))};
    gif.from = ageOption(line, "--from", line.has("--age") ? request.age : 225, info);
    gif.to = ageOption(line, "--to", 0, info);
    // The compared model is outlined at every age shown, or the legend would name an outline
    // that is not drawn.
    const double oldestShown =
        *format == exporting::Format::Gif ? std::max(gif.from, gif.to) : request.age;
    if (compare && oldestShown > compare->span)
        throw Refusal{said(
            QCoreApplication::translate(
                "CommandLine", "%1 %2 reaches back %3 million years, not to %4 million years ago"),
            "--compare", compare->id.toStdString(), std::to_string(std::lround(compare->span)),
            std::to_string(std::lround(oldestShown)))};
    if (*format == exporting::Format::Gif) {
        if (const QString error = exporting::checkSpan(gif.from, gif.to, gif.step, info.span);
            !error.isEmpty())
            throw Refusal{error.toStdString()};
        gif.map = request;
        if (const QString error = exporting::checkGif(gif); !error.isEmpty())
            throw Refusal{error.toStdString()};
    }

    // Every place must be on the map at the ages shown; each is marked with a pin.
    request.model = &loadModel(info);
    if (compare)
        request.compare = &loadModel(*compare);
    if (line.has("--boundaries")) {
        try {
            // Kept for the program's run once loaded.
            request.boundaries = map::Boundaries::forModel(*request.model).get();
        } catch (const std::exception& e) {
            throw Refusal{e.what()};
        }
    }
    const std::vector<std::string> placeNames = line.values("--place");
    if (placeNames.size() > std::size_t(places::kMaxPins))
        throw Refusal{
            said(QCoreApplication::translate("CommandLine", "%1 marks at most %n places, not %2",
                                             nullptr, places::kMaxPins),
                 "--place", std::to_string(placeNames.size()))};
    for (const std::string& place : placeNames) {
        if (*format == exporting::Format::Gif) {
            whereLine(place, gif.from, info);
            whereLine(place, gif.to, info);
        } else {
            whereLine(place, request.age, info);
        }
        request.pins.push_back(pinFor(place, info));
    }
    request.overlays.todayCoasts = line.has("--ghost");
    request.overlays.latitudes = line.has("--latitudes");
    request.overlays.legend = line.has("--legend");
    if (line.has("--track")) {
        if (request.pins.empty())
            throw Refusal{
                said(QCoreApplication::translate("CommandLine",
                                                 "%1 draws the tracks of the places given with %2"),
                     "--track", "--place")};
        request.pinOptions.allTracks = true;
    }
    request.ageOnMap = line.has("--age-on-map");
    return job;
}
