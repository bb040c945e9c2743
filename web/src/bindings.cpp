// The page's way into the engine: the plate models unpacked from the bytes the page hands over,
// frames drawn into a buffer of RGBA bytes, points of the map and pins turned back and forth.

#include "frame.h"

#include "drift/error.h"
#include "drift/geometry.h"
#include "drift/model.h"
#include "drift/rotation.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

using emscripten::val;

namespace page {

namespace {

// The oldest age a track reaches back to, as on the desktop.
constexpr int kOldestTrackAge = 4600;

val geoValue(drift::GeoPoint p) {
    val out = val::object();
    out.set("lon", p.lon);
    out.set("lat", p.lat);
    return out;
}

bool finite(double a, double b) {
    return std::isfinite(a) && std::isfinite(b);
}

// A town on the coast may lie just off a model's simplified coastlines: it goes with the land
// nearest to it within this many degrees of arc, looked for on circles about it every
// kCoastStep degrees, every kBearingStep degrees of bearing.
constexpr double kCoastReach = 0.3;
constexpr double kCoastStep = 0.01;
constexpr double kBearingStep = 5;

// The land a present-day point goes with: the point itself on land, else the nearest land
// within kCoastReach; empty at sea.
std::optional<drift::GeoPoint> landNear(const drift::Model& model, drift::GeoPoint p) {
    if (model.plateAt(p))
        return p;
    constexpr double kRad = 3.14159265358979323846 / 180;
    const drift::Vec3 centre = drift::toVector(p);
    drift::Vec3 east = drift::cross(drift::Vec3{0, 0, 1}, centre);
    const double length = std::sqrt(drift::dot(east, east));
    east = length < 1e-9 ? drift::Vec3{0, 1, 0}
                         : drift::Vec3{east.x / length, east.y / length, east.z / length};
    const drift::Vec3 north = drift::cross(centre, east);
    for (double r = kCoastStep; r <= kCoastReach + 1e-9; r += kCoastStep) {
        const double c = std::cos(r * kRad), sr = std::sin(r * kRad);
        for (double bearing = 0; bearing < 360; bearing += kBearingStep) {
            const double n = std::cos(bearing * kRad) * sr, e = std::sin(bearing * kRad) * sr;
            const drift::GeoPoint g = drift::toGeo({c * centre.x + n * north.x + e * east.x,
                                                    c * centre.y + n * north.y + e * east.y,
                                                    c * centre.z + n * north.z + e * east.z});
            if (model.plateAt(g))
                return g;
        }
    }
    return std::nullopt;
}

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
        lands_.clear();
    }
    void setCompared(const std::string& id) { frame_.setCompared(find(id)); }

    // Draws a frame and answers its bytes, width x height RGBA, valid until the next call.
    val draw(int width, int height, int view, double centreLon, double centreLat, double zoom,
             double age, double lineWidth) {
        Request r;
        r.width = width;
        r.height = height;
        r.view = view == 1 ? View::Globe : View::Map;
        r.centreLon = std::isfinite(centreLon) ? drift::wrapLongitude(centreLon) : 0;
        r.centreLat = std::isfinite(centreLat) ? centreLat : 0;
        r.zoom = std::isfinite(zoom) ? zoom : 1;
        r.age = std::isfinite(age) && age >= 0 ? age : 0;
        r.lineWidth = std::isfinite(lineWidth) && lineWidth > 0 ? std::min(lineWidth, 8.0) : 1;
        const std::vector<std::uint32_t>& pixels = frame_.draw(r);
        return val(emscripten::typed_memory_view(
            pixels.size() * 4, reinterpret_cast<const std::uint8_t*>(pixels.data())));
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

    // The present-day point of the land the model shows at `clicked` at `age`: the youngest of
    // the coastlines that hold it, taken back by its plate's rotation; null at sea.
    val presentDayOf(double lon, double lat, double age) const {
        if (!model_ || !finite(lon, lat) || !(age >= 0))
            return val::null();
        const drift::PlateRotations rotations(model_->rotations(), age);
        const drift::Vec3 click = drift::toVector({lon, lat});
        for (const int plate : model_->rotations().plates()) {
            const std::optional<drift::Quat> rotation = rotations.of(plate);
            if (!rotation)
                continue;
            const drift::GeoPoint back = drift::toGeo(rotation->conjugate().rotate(click));
            if (model_->plateAt(back, age) == plate)
                return geoValue(back);
        }
        return val::null();
    }

    // Where the present-day point lay at `age`: {lon, lat, status} with status "placed",
    // "notYetFormed" (its plate is placed but its land is not there yet), "notPlaced" or
    // "atSea". A place (`place` true) just off the coast goes with the nearest land, as on the
    // desktop; a point dropped on the map does not.
    val positionAt(double lon, double lat, double age, bool place) {
        val out = val::object();
        const auto land = landOf({lon, lat}, place);
        const auto plate = land ? model_->plateAt(*land) : std::nullopt;
        if (!plate) {
            out.set("status", std::string("atSea"));
            return out;
        }
        const auto rotation =
            age >= 0 ? model_->rotations().total(*plate, age) : std::optional<drift::Quat>();
        if (!rotation) {
            out.set("status", std::string("notPlaced"));
            return out;
        }
        drift::GeoPoint at = rotation->rotate(drift::GeoPoint{lon, lat});
        at.lon = drift::wrapLongitude(at.lon);
        out.set("lon", at.lon);
        out.set("lat", at.lat);
        out.set("status", std::string(model_->plateAt(*land, age) ? "placed" : "notYetFormed"));
        return out;
    }

    // The tracks the next frames draw: each present-day point's places from the present back
    // for as long as its land is placed, a step a million years. `points` holds longitude,
    // latitude and 1 for a place (0 for a point dropped on the map), one point after another.
    void setTracks(const val& points) {
        frame_.clearTracks();
        if (!model_)
            return;
        const std::vector<double> flat = emscripten::convertJSArrayToNumberVector<double>(points);
        const int last = std::min(kOldestTrackAge, int(std::floor(model_->oldestAge())));
        for (std::size_t i = 0; i + 2 < flat.size(); i += 3) {
            const drift::GeoPoint p{flat[i], flat[i + 1]};
            const auto land = landOf(p, flat[i + 2] != 0);
            const auto plate = land ? model_->plateAt(*land) : std::nullopt;
            if (!plate)
                continue;
            std::vector<drift::GeoPoint> track;
            for (int age = 0; age <= last; ++age) {
                if (!model_->plateAt(*land, age))
                    break;
                const auto rotation = model_->rotations().total(*plate, age);
                if (!rotation)
                    break;
                track.push_back(rotation->rotate(p));
            }
            if (track.size() > 1)
                frame_.addTrack(std::move(track));
        }
    }

private:
    // The land a point goes with on the model shown, looked for once for each place.
    std::optional<drift::GeoPoint> landOf(drift::GeoPoint p, bool place) {
        if (!model_ || !finite(p.lon, p.lat))
            return std::nullopt;
        if (!place)
            return model_->plateAt(p) ? std::optional(p) : std::nullopt;
        const auto key = std::pair(p.lon, p.lat);
        if (const auto it = lands_.find(key); it != lands_.end())
            return it->second;
        return lands_[key] = landNear(*model_, p);
    }

    const drift::Model* find(const std::string& id) const {
        const auto it = models_.find(id);
        return it == models_.end() ? nullptr : it->second.get();
    }

    std::map<std::string, std::unique_ptr<drift::Model>> models_;
    const drift::Model* model_ = nullptr;
    Frame frame_;
    std::map<std::pair<double, double>, std::optional<drift::GeoPoint>> lands_;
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
        .function("unproject", &page::Engine::unproject)
        .function("project", &page::Engine::project)
        .function("presentDayOf", &page::Engine::presentDayOf)
        .function("positionAt", &page::Engine::positionAt)
        .function("setTracks", &page::Engine::setTracks);
}
