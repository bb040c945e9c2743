// The page's way into the engine: the plate models unpacked from the bytes the page hands over,
// frames drawn into a buffer of RGBA bytes, points of the map and pins turned back and forth.

#include "frame.h"
#include "names.h"

#include "atlas/caption.h"
#include "atlas/key.h"
#include "atlas/pins.h"
#include "atlas/places.h"
#include "atlas/search.h"

#include "drift/error.h"
#include "drift/geometry.h"
#include "drift/model.h"
#include "drift/rotation.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using emscripten::val;

namespace page {

namespace {

val geoValue(drift::GeoPoint p) {
    val out = val::object();
    out.set("lon", p.lon);
    out.set("lat", p.lat);
    return out;
}

bool finite(double a, double b) {
    return std::isfinite(a) && std::isfinite(b);
}

// Text measured by the page: `measure(text, style)` answers [x, y, width, height], the box the
// text covers as its canvas letters it (atlas::TextMeasure says how).
class PageMeasure final : public atlas::TextMeasure {
public:
    explicit PageMeasure(val measure) : measure_(std::move(measure)) {}
    drift::Box measure(std::string_view utf8, const atlas::TextStyle& style) const override {
        const val box = measure_(std::string(utf8), styleValue(style));
        if (!box.isArray() || box["length"].as<int>() != 4)
            return {};
        const std::vector<double> b = emscripten::convertJSArrayToNumberVector<double>(box);
        for (const double v : b)
            if (!std::isfinite(v))
                return {};
        return {b[0], b[1], std::max(0.0, b[2]), std::max(0.0, b[3])};
    }

    static val styleValue(const atlas::TextStyle& style) {
        val out = val::object();
        out.set("family", style.family);
        out.set("size", style.pixelSize * style.scale);
        out.set("bold", style.bold);
        out.set("italic", style.italic);
        out.set("letterSpacing", style.letterSpacing * style.scale);
        out.set("angle", style.angle);
        out.set("halo", style.halo);
        return out;
    }

private:
    val measure_;
};

} // namespace

class Engine {
public:
    // Unpacks a model; answers what was wrong with the bytes, or nothing.
    std::string load(const std::string& id, const val& bytes) {
        // Copied into the WebAssembly memory at once by the typed array's own set().
        std::vector<std::uint8_t> packed(bytes["length"].as<std::size_t>());
        val(emscripten::typed_memory_view(packed.size(), packed.data())).call<void>("set", bytes);
        try {
            auto model = std::make_unique<drift::Model>(drift::Model::unpack(packed));
            model->setId(id);
            models_[id] = std::move(model);
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }
    bool has(const std::string& id) const { return models_.count(id) != 0; }
    double oldestAge(const std::string& id) const {
        const drift::Model* m = find(id);
        return m ? m->oldestAge() : 0;
    }

    void setModel(const std::string& id) {
        model_ = find(id);
        frame_.setModel(model_);
        pins_.clear();
    }
    void setCompared(const std::string& id) { frame_.setCompared(find(id)); }

    // Draws a frame and answers its bytes, width x height RGBA, valid until the next call.
    // `view`: 0 the pictures' map, 1 the globe, 2 the whole-world map. `deviceScale`: device
    // pixels per CSS pixel. `pictureFit`: fitted with room for the pictures' captions, as a
    // saved file is, rather than as large as fits.
    val draw(int width, int height, int view, double centreLon, double centreLat, double age,
             double deviceScale, bool pictureFit) {
        Request r;
        r.width = width;
        r.height = height;
        r.view = view == 1 ? View::Globe : view == 2 ? View::World : View::Map;
        r.centreLon = std::isfinite(centreLon) ? drift::wrapLongitude(centreLon) : 0;
        r.centreLat = std::isfinite(centreLat) ? centreLat : 0;
        r.age = std::isfinite(age) && age >= 0 ? age : 0;
        r.deviceScale = std::isfinite(deviceScale) && deviceScale > 0 ? deviceScale : 1;
        r.pictureFit = pictureFit;
        age_ = r.age;
        const std::vector<std::uint32_t>& pixels = frame_.draw(r);
        return val(emscripten::typed_memory_view(
            pixels.size() * 4, reinterpret_cast<const std::uint8_t*>(pixels.data())));
    }

    // The captions of a saved picture `width` x `height` pixels of a view (`view` as draw()
    // takes it), as the desktop's export lays them out: {earth, age, source} boxes ([x, y,
    // width, height]) and the letter sizes {agePixels, sourcePixels} fitted to the texts `age`
    // and `source`, which `measure(text, style)` measures as the page letters them (see
    // PageMeasure; style.family is the captions' typeface). With `outlinedName` (a compared
    // model's name) not empty, also `key`: the compared models' key as the desktop's export lays
    // it out over the map, clear of the captions ({box, filledSwatch, outlinedSwatch,
    // filledLine, outlinedLine} boxes and its letter size `pixels`), its names measured by the
    // same function in the key's typeface, each box's height the line's height.
    val captions(int width, int height, int view, double centreLon, const std::string& age,
                 const std::string& source, const std::string& filledName,
                 const std::string& outlinedName, const val& measure) const {
        frame::Viewpoint v;
        v.kind = view == 1   ? frame::Viewpoint::Kind::Globe
                 : view == 2 ? frame::Viewpoint::Kind::World
                             : frame::Viewpoint::Kind::Map;
        v.centreLon = std::isfinite(centreLon) ? drift::wrapLongitude(centreLon) : 0;
        const drift::Box target{0, 0, double(std::clamp(width, 1, 8192)),
                                double(std::clamp(height, 1, 8192))};
        const atlas::CaptionLayout l =
            atlas::layoutCaptions(target, v, age, source, PageMeasure(measure));
        const auto boxValue = [](const drift::Box& b) {
            val box = val::array();
            for (const double n : {b.x, b.y, b.width, b.height})
                box.call<void>("push", n);
            return box;
        };
        val out = val::object();
        out.set("earth", boxValue(l.earth));
        out.set("age", boxValue(l.age));
        out.set("source", boxValue(l.source));
        out.set("agePixels", l.agePixels);
        out.set("sourcePixels", l.sourcePixels);
        if (!outlinedName.empty()) {
            const atlas::KeyLayout k = atlas::pictureKey(v, l, age, source, filledName,
                                                         outlinedName, PageMeasure(measure));
            if (!k.empty()) {
                val key = val::object();
                key.set("box", boxValue(k.box));
                key.set("filledSwatch", boxValue(k.filledSwatch));
                key.set("outlinedSwatch", boxValue(k.outlinedSwatch));
                key.set("filledLine", boxValue(k.filledLine));
                key.set("outlinedLine", boxValue(k.outlinedLine));
                key.set("pixels", k.pixelSize);
                out.set("key", key);
            }
        }
        return out;
    }

    // The point of the Earth (at the frame's age) under a pixel of the last frame, or null.
    val unproject(double x, double y) const {
        const auto p = finite(x, y) ? frame_.unproject(x, y) : std::nullopt;
        return p ? geoValue(*p) : val::null();
    }
    val project(double lon, double lat) const {
        const PinMark m = frame_.project({lon, lat});
        val out = val::object();
        out.set("x", m.x);
        out.set("y", m.y);
        out.set("shown", m.shown);
        return out;
    }

    // The present-day point of the land the model shows at a point of the map at `age`, as a
    // pin dropped there finds it; null at sea.
    val presentDayOf(double lon, double lat, double age) const {
        if (!model_ || !finite(lon, lat) || !(age >= 0))
            return val::null();
        const atlas::Pin pin = atlas::Pin::droppedAt(*model_, {lon, lat}, age);
        return pin.plate() ? geoValue(pin.presentDay()) : val::null();
    }

    // Where a pin on the present-day point was at `age`: {lon, lat, status} with status
    // "placed", "notYetFormed" (where its plate carries it, though its land is not there yet),
    // "notPlaced" or "atSea". A place of the list (`place` true) just off the coast goes with
    // the nearest land, as on the desktop; a point dropped on the map does not.
    val positionAt(double lon, double lat, double age, bool place) {
        val out = val::object();
        const atlas::Pin* pin = pinOf({lon, lat}, place);
        const atlas::PinPosition at =
            pin && age >= 0 ? pin->positionAt(*model_, age) : atlas::PinPosition{};
        static constexpr const char* kStatus[] = {"placed", "atSea", "notPlaced", "notYetFormed"};
        out.set("status", std::string(kStatus[int(at.status)]));
        if (at.status == atlas::PinStatus::Placed || at.status == atlas::PinStatus::NotYetFormed) {
            out.set("lon", at.at.lon);
            out.set("lat", at.at.lat);
        }
        return out;
    }

    // The tracks the next frames draw, as the desktop draws them: each pin's path from the
    // oldest age it has a position at (no further back than `oldest`, the model's published
    // span) to the present. `points` holds longitude, latitude and 1 for a place (0 for a point
    // dropped on the map), one pin after another.
    void setTracks(const val& points, double oldest) {
        frame_.clearTracks();
        if (!model_)
            return;
        const std::vector<double> flat = emscripten::convertJSArrayToNumberVector<double>(points);
        for (std::size_t i = 0; i + 2 < flat.size(); i += 3) {
            const atlas::Pin* pin = pinOf({flat[i], flat[i + 1]}, flat[i + 2] != 0);
            if (!pin)
                continue;
            const atlas::PinTrack track =
                pin->track(*model_, std::isfinite(oldest) ? oldest : model_->oldestAge());
            std::vector<drift::GeoPoint> line;
            line.reserve(track.points.size());
            for (const auto& point : track.points)
                line.push_back(point.at);
            if (line.size() > 1)
                frame_.addTrack(std::move(line));
        }
    }

    // The names table of the continents and oceans (PlaceNames.tsv); answers what was wrong,
    // or nothing.
    std::string loadNames(const std::string& tsv) {
        try {
            names_.load(tsv);
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }

    // The names of continents and oceans on the frame last drawn, placed as the desktop places
    // them, keeping clear of `kept` (x, y, width, height of each box the page letters itself, in
    // CSS pixels). `measure(text, style)` measures a name as the page letters it (see
    // PageMeasure), `lettering` says in what language and type (measured again when it
    // changes), `scene` which view this is (names keep their places from one frame to the next of
    // a scene while playing), `picture` whether it is a saved picture. Each name as {text (its
    // English, lines separated by "\n"), x, y (its middle), box: [x, y, width, height], kind
    // ("continent", "ocean", "line"), size, bold, italic, letterSpacing, angle, halo}.
    val names(const val& measure, const std::string& scene, const std::string& lettering,
              const val& kept, bool picture) {
        val out = val::array();
        if (!model_)
            return out;
        std::vector<KeptBox> boxes;
        const std::vector<double> flat = emscripten::convertJSArrayToNumberVector<double>(kept);
        for (std::size_t i = 0; i + 3 < flat.size(); i += 4)
            if (finite(flat[i], flat[i + 1]) && finite(flat[i + 2], flat[i + 3]))
                boxes.push_back({{flat[i], flat[i + 1], std::max(0.0, flat[i + 2]),
                                  std::max(0.0, flat[i + 3])}});
        const PageMeasure pageMeasure(measure);
        static constexpr const char* kKinds[] = {"continent", "ocean", "line"};
        for (const PlacedLabel& label :
             names_.place(frame_, age_, scene, lettering, pageMeasure, boxes, picture)) {
            val item = PageMeasure::styleValue(label.style);
            item.set("text", label.text);
            item.set("kind", std::string(kKinds[int(label.kind)]));
            item.set("x", label.at.x);
            item.set("y", label.at.y);
            val box = val::array();
            box.call<void>("push", label.box.x);
            box.call<void>("push", label.box.y);
            box.call<void>("push", label.box.width);
            box.call<void>("push", label.box.height);
            item.set("box", box);
            out.call<void>("push", item);
        }
        return out;
    }

    // The list of places, read from its tab-separated text; answers what was wrong, or nothing.
    std::string loadPlaces(const std::string& tsv) {
        try {
            index_ = std::make_unique<atlas::PlaceIndex>(atlas::parsePlaces(tsv));
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }

    // Up to `limit` places matching what is typed, best first, as the desktop finds them; none
    // found, the closest names (`closest` is then true on each). Each as {name, country, lat,
    // lon, closest}, the names in `language` ("de"; English where it has none of its own).
    val findPlaces(const std::string& query, int limit, const std::string& language) const {
        val out = val::array();
        if (!index_)
            return out;
        limit = std::clamp(limit, 0, 50);
        std::vector<int> found = index_->find(query, limit);
        const bool closest = found.empty();
        if (closest)
            found = atlas::closestPlaces(*index_, query, std::min(limit, 5));
        for (const int i : found) {
            const atlas::Place& place = index_->places()[std::size_t(i)];
            val item = val::object();
            item.set("name", place.nameIn(language));
            item.set("country", place.countryIn(language));
            item.set("lat", place.lat);
            item.set("lon", place.lon);
            item.set("closest", closest);
            out.call<void>("push", item);
        }
        return out;
    }

    // Whether a point is a place of the list (a pin from a link stands for that place).
    bool isPlace(double lon, double lat) const {
        if (!index_)
            return false;
        // A link written by hand gives a place's position as an atlas does, rounded: within about
        // a kilometre it is the place, whose land is found for it off the coast.
        constexpr double kRounding = 0.01;
        for (const atlas::Place& place : index_->places())
            if (std::abs(place.lat - lat) <= kRounding && std::abs(place.lon - lon) <= kRounding)
                return true;
        return false;
    }

private:
    // The pin on a present-day point for the model shown, made once for each point.
    const atlas::Pin* pinOf(drift::GeoPoint p, bool place) {
        if (!model_ || !finite(p.lon, p.lat) || std::abs(p.lat) > 90)
            return nullptr;
        const auto key = std::tuple(p.lon, p.lat, place);
        auto it = pins_.find(key);
        if (it == pins_.end())
            it = pins_
                     .emplace(key,
                              place ? atlas::Pin::atPlace(*model_, p) : atlas::Pin::at(*model_, p))
                     .first;
        return &it->second;
    }

    const drift::Model* find(const std::string& id) const {
        const auto it = models_.find(id);
        return it == models_.end() ? nullptr : it->second.get();
    }

    std::map<std::string, std::unique_ptr<drift::Model>> models_;
    const drift::Model* model_ = nullptr;
    Frame frame_;
    double age_ = 0; // of the frame last drawn
    Names names_;
    std::map<std::tuple<double, double, bool>, atlas::Pin> pins_;
    std::unique_ptr<atlas::PlaceIndex> index_;
};

} // namespace page

EMSCRIPTEN_BINDINGS(pangeo) {
    emscripten::class_<page::Engine>("Engine")
        .constructor<>()
        .function("load", &page::Engine::load)
        .function("has", &page::Engine::has)
        .function("oldestAge", &page::Engine::oldestAge)
        .function("setModel", &page::Engine::setModel)
        .function("setCompared", &page::Engine::setCompared)
        .function("draw", &page::Engine::draw)
        .function("captions", &page::Engine::captions)
        .function("unproject", &page::Engine::unproject)
        .function("project", &page::Engine::project)
        .function("presentDayOf", &page::Engine::presentDayOf)
        .function("positionAt", &page::Engine::positionAt)
        .function("setTracks", &page::Engine::setTracks)
        .function("loadNames", &page::Engine::loadNames)
        .function("names", &page::Engine::names)
        .function("loadPlaces", &page::Engine::loadPlaces)
        .function("findPlaces", &page::Engine::findPlaces)
        .function("isPlace", &page::Engine::isPlace);
}
