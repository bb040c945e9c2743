// Names and pins on the right land: however the map came to be drawn (fresh, turned from another
// centre, switched between map and globe, resized, after a model switch or while it plays), each
// continent's name lies on its own land and no other continent's, each ocean's over open sea,
// each pin's name nearer its own mark than any other, and a turned map is lettered exactly as the
// same map drawn fresh.

#include "ModelFixture.h"

#include "map/MapRenderer.h"
#include "map/PinLayer.h"
#include "map/PlaceNames.h"
#include "map/Viewport.h"

#include "drift/geometry.h"
#include "drift/qt/catalogue.h"
#include "drift/qt/io.h"
#include "drift/reconstruction.h"
#include "places/pin.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>

using map::LabelClass;
using map::Lettering;
using map::MapRenderer;
using map::Viewpoint;

namespace {

const drift::Model& modelNamed(const char* id) {
    return *drift::Catalogue::model(QString::fromLatin1(id));
}

// Whose land a point of the Earth is at an age, found on the sphere (not from the map's
// drawing): the plate of the placed coastline holding it, then up its chain of fixed plates to
// the first plate a continent's name lettered at that age lists. "" for land that is no lettered
// continent's, none at sea.
class Owners {
public:
    Owners(const drift::Model& model, double age) : model_(model), placed_(model), age_(age) {
        placed_.placeVectors(age);
        // A cap about each ring, to pass over most rings at once.
        for (const drift::Reconstruction::PlacedRing& ring : placed_.rings()) {
            drift::Vec3 sum{0, 0, 0};
            for (const drift::Vec3 v : ring.vectors)
                sum = {sum.x + v.x, sum.y + v.y, sum.z + v.z};
            const double n = std::sqrt(drift::dot(sum, sum));
            const drift::Vec3 centre =
                n > 1e-9 ? drift::Vec3{sum.x / n, sum.y / n, sum.z / n} : drift::Vec3{1, 0, 0};
            double minDot = 1;
            for (const drift::Vec3 v : ring.vectors)
                minDot = std::min(minDot, drift::dot(v, centre));
            caps_.push_back({centre, n > 1e-9 ? minDot : -1});
        }
        for (const map::PlaceName& name :
             map::placeNames(model.id().empty() ? QString::fromLatin1(map::kDefaultNamesModel)
                                                : drift::qt::idOf(model)))
            if (name.kind == map::PlaceName::Kind::Continent && !name.fixedOnMap() &&
                name.appliesAt(age) &&
                placed_.rotations().placedAt(model.rotations().indexOf(name.plate)))
                continents_.push_back(&name);
    }

    std::optional<QString> at(drift::GeoPoint p) const {
        const drift::Vec3 v = drift::toVector(p);
        for (std::size_t r = 0; r < placed_.rings().size(); ++r) {
            const drift::Reconstruction::PlacedRing& ring = placed_.rings()[r];
            if (ring.ring != 0 || drift::dot(v, caps_[r].centre) < caps_[r].minDot - 1e-9 ||
                !drift::ringContains(ring.vectors, v))
                continue;
            int plate = model_.features()[std::size_t(ring.feature)].plate;
            for (int step = 0; plate > 0 && step < 64; ++step) {
                for (const map::PlaceName* name : continents_)
                    if (name->plate == plate ||
                        std::count(name->otherPlates.begin(), name->otherPlates.end(), plate))
                        return QString::fromStdString(name->text).replace(u'\n', u' ');
                const auto link = model_.rotations().relative(plate, age_);
                plate = link ? link->fixedPlate : 0;
            }
            return QString();
        }
        return std::nullopt;
    }

private:
    const drift::Model& model_;
    drift::Reconstruction placed_;
    double age_;
    std::vector<const map::PlaceName*> continents_;
    struct Cap {
        drift::Vec3 centre;
        double minDot;
    };
    std::vector<Cap> caps_;
};

// What is wrong with where the last drawing lettered its names and the names of `pins`, in words.
std::string wrongLand(const MapRenderer& renderer, const drift::Model& model, double age,
                      const QRectF& target, const Viewpoint& view,
                      std::span<const places::Pin> pins = {}) {
    const map::Viewport viewport(target, view);
    const Owners owners(model, age);
    std::string out;
    // The pins' marks, as drawn over the map.
    std::vector<QPointF> marks;
    QStringList names;
    for (const map::PinGeometry::Marker& m :
         map::pinGeometry(target, view, age, model, pins).markers) {
        marks.push_back(m.at);
        names.push_back(m.name);
    }
    for (const Lettering& l : renderer.lettering()) {
        if (l.mark)
            continue;
        const std::string name = l.text.toStdString();
        if (l.kind == LabelClass::Pin) {
            // A pin's name: nearer its own mark than any other.
            const auto distance = [&](QPointF p) {
                const double dx = std::max({l.box.left() - p.x(), 0.0, p.x() - l.box.right()});
                const double dy = std::max({l.box.top() - p.y(), 0.0, p.y() - l.box.bottom()});
                return std::hypot(dx, dy);
            };
            if (!names.contains(l.text))
                continue; // an era's age
            for (const QPointF m : marks)
                if (QLineF(m, l.anchor).length() > 2 && distance(m) <= distance(l.anchor))
                    out += "'" + name + "' is as near another pin's mark as its own; ";
            continue;
        }
        if (l.kind == LabelClass::Line)
            continue;
        // Sample the box a mask cell in from its edge.
        const QRectF inner = l.box.adjusted(3, 3, -3, -3);
        int samples = 0, own = 0, others = 0, land = 0;
        std::string whose;
        for (int j = 0; j <= 4; ++j)
            for (int i = 0; i <= 12; ++i) {
                const QPointF p(inner.left() + inner.width() * i / 12,
                                inner.top() + inner.height() * j / 4);
                const std::optional<drift::GeoPoint> geo = viewport.unproject(p);
                if (!geo)
                    continue;
                ++samples;
                const std::optional<QString> owner = owners.at(*geo);
                if (!owner)
                    continue;
                ++land;
                if (*owner == l.text)
                    ++own;
                else if (!owner->isEmpty()) {
                    ++others;
                    whose = owner->toStdString();
                }
            }
        if (l.kind == LabelClass::Continent) {
            const std::optional<drift::GeoPoint> middle = viewport.unproject(l.box.center());
            if (!middle || owners.at(*middle) != l.text)
                out += "'" + name + "' does not lie on its own land (its middle is on " +
                       (!middle               ? std::string("no map")
                        : !owners.at(*middle) ? std::string("sea")
                                              : owners.at(*middle)->toStdString()) +
                       " at " + std::to_string(middle ? middle->lon : 0) + ", " +
                       std::to_string(middle ? middle->lat : 0) + "); ";
            else if (others > 0)
                out += "'" + name + "' covers " + whose + "; ";
            else if (own < samples / 5)
                out += "'" + name + "' covers little of its own land; ";
        } else if (land > samples / 20) {
            // An ocean's name over open sea, but for a few islands.
            out += "'" + name + "' lies over land; ";
        }
    }
    return out;
}

Viewpoint mapAt(double centre) {
    return {Viewpoint::Kind::Map, centre, 0};
}
Viewpoint globeAt(double lon, double lat = 20) {
    return {Viewpoint::Kind::Globe, lon, lat};
}

// How the frame checked was come to: the frame drawn before it with the same renderer.
struct Before {
    const char* how;
    const char* model; // nullptr: the same model
    double age;
    std::optional<Viewpoint> view; // none: the same view
    QSize size;                    // empty: the same size
};

struct Frame {
    const char* model;
    double age;
    Viewpoint view;
};

const Frame kFrames[] = {
    {"matthews2016", 0, mapAt(100)},         {"matthews2016", 0, mapAt(160)},
    {"matthews2016", 0, mapAt(-30)},         {"matthews2016", 0, globeAt(100)},
    {"matthews2016", 34, globeAt(130, -40)}, {"matthews2016", 65, mapAt(60)},
    {"matthews2016", 135, mapAt(150)},       {"matthews2016", 225, globeAt(-20, 10)},
    {"matthews2016", 380, mapAt(-120)},      {"matthews2016", 410, mapAt(100)},
    {"merdith2021", 0, mapAt(100)},          {"merdith2021", 450, mapAt(60)},
    {"merdith2021", 580, mapAt(25)},         {"merdith2021", 700, globeAt(60, -20)},
    {"merdith2021", 800, mapAt(-120)},       {"paleomap", 750, mapAt(25)},
    {"paleomap", 500, mapAt(160)},           {"paleomap", 300, globeAt(25)},
};

const Before kBefore[] = {
    {"fresh", nullptr, -1, std::nullopt, {}},
    {"turned from centre 25", nullptr, -1, mapAt(25), {}},
    {"from the globe", nullptr, -1, globeAt(0, 0), {}},
    {"from the map", nullptr, -1, mapAt(-60), {}},
    {"after a drag", nullptr, -1, globeAt(35, 35), {}},
    {"resized", nullptr, -1, std::nullopt, {900, 700}},
    {"after a model switch", "paleomap", -1, std::nullopt, {}},
    {"a step of play on", nullptr, 1, std::nullopt, {}},
};

TEST(RightLand, EveryNameLiesOnItsOwnLandHoweverTheMapCameToBeDrawn) {
    const QSize size(760, 600);
    const QRectF target(QPointF(0, 0), QSizeF(size));
    for (const Frame& f : kFrames)
        for (const Before& b : kBefore) {
            const drift::Model& model = modelNamed(f.model);
            MapRenderer renderer;
            if (b.age >= 0 || b.view || !b.size.isEmpty() || b.model) {
                renderer.setModel(b.model ? &modelNamed(b.model) : &model);
                const double age =
                    std::min(b.age >= 0 ? f.age + b.age : f.age, renderer.model()->oldestAge());
                renderer.image(b.size.isEmpty() ? size : b.size, 1, age, b.view.value_or(f.view));
            }
            renderer.setModel(&model);
            renderer.image(size, 1, f.age, f.view);
            EXPECT_EQ(wrongLand(renderer, model, f.age, target, f.view), "")
                << f.model << " at " << f.age << " Ma, "
                << (f.view.kind == Viewpoint::Kind::Map ? "map " : "globe ") << f.view.centreLon
                << ", " << b.how;
        }
}

TEST(RightLand, TheTurnedMapIsLetteredAsTheSameMapDrawnFresh) {
    const QSize size(618, 500);
    struct Case {
        const char* how;
        const char* model;
        double age;
        Viewpoint from, to;
    } cases[] = {
        {"a new centre", "matthews2016", 0, mapAt(25), mapAt(100)},
        {"map to globe", "matthews2016", 120, mapAt(25), globeAt(25, 0)},
        {"globe to map", "merdith2021", 600, globeAt(80, 10), mapAt(80)},
        {"a drag", "matthews2016", 200, globeAt(0, 20), globeAt(8, 26)},
        {"Shift+Right", "matthews2016", 300, mapAt(25), mapAt(35)},
        {"Shift+Up", "paleomap", 700, globeAt(25, 0), globeAt(25, 10)},
    };
    std::vector<places::Pin> pins;
    for (const auto& [lon, lat, name] : {std::tuple{-0.13, 51.51, "London"},
                                         {8.54, 47.37, "Zürich"},
                                         {30.3, 59.94, "Saint Petersburg"},
                                         {-74.0, 40.7, "New York"},
                                         {151.2, -33.9, "Sydney"}})
        pins.push_back(places::Pin::at(pictureModel(), {lon, lat}, QString::fromUtf8(name)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const drift::Model& model = modelNamed(c.model);
        MapRenderer turned, fresh;
        turned.setModel(&model);
        fresh.setModel(&model);
        turned.pins().setPins(pins);
        fresh.pins().setPins(pins);
        turned.image(size, 1, c.age, c.from);
        const QImage after = turned.image(size, 1, c.age, c.to);
        const QImage drawnFresh = fresh.image(size, 1, c.age, c.to);
        ASSERT_EQ(turned.lettering().size(), fresh.lettering().size());
        for (std::size_t i = 0; i < fresh.lettering().size(); ++i) {
            EXPECT_EQ(turned.lettering()[i].text, fresh.lettering()[i].text);
            EXPECT_EQ(turned.lettering()[i].box, fresh.lettering()[i].box)
                << fresh.lettering()[i].text.toStdString();
        }
        EXPECT_TRUE(after == drawnFresh);
    }
}

TEST(RightLand, PinsNamesStayByTheirOwnMarksAsTheMapTurnsAndPlays) {
    // Zürich and Saint Petersburg, close together in Europe, turned six times by Shift+Right;
    // New York beside Saint Petersburg's mark at 800 Ma on Merdith et al.
    std::vector<places::Pin> pins;
    const drift::Model& merdith = modelNamed("merdith2021");
    for (const drift::Model* model : {&pictureModel(), &merdith}) {
        pins.clear();
        for (const auto& [lon, lat, name] : {std::tuple{8.54, 47.37, "Zürich"},
                                             {30.3, 59.94, "Saint Petersburg"},
                                             {-74.0, 40.7, "New York"},
                                             {-0.13, 51.51, "London"},
                                             {37.6, 55.75, "Moscow"}})
            pins.push_back(places::Pin::at(*model, {lon, lat}, QString::fromUtf8(name)));
        MapRenderer renderer;
        renderer.setModel(model);
        map::PinOptions tracks;
        tracks.allTracks = true;
        renderer.pins().setPins(pins, tracks);
        const QSize size(900, 700);
        const QRectF target(QPointF(0, 0), QSizeF(size));
        const double ages[] = {0, 225, model == &merdith ? 800.0 : 400.0};
        for (const double age : ages)
            for (const Viewpoint::Kind kind : {Viewpoint::Kind::Map, Viewpoint::Kind::Globe})
                for (int turn = 0; turn <= 6; ++turn) {
                    const Viewpoint view{kind, 25.0 + 10 * turn,
                                         kind == Viewpoint::Kind::Globe ? 40.0 : 0.0};
                    renderer.image(size, 1, age, view);
                    EXPECT_EQ(wrongLand(renderer, *model, age, target, view, pins), "")
                        << model->id() << " at " << age << " Ma, turn " << turn;
                }
        // While it plays, too.
        for (double age = 260; age >= 200; age -= 1) {
            renderer.image(size, 1, age, mapAt(25));
            EXPECT_EQ(wrongLand(renderer, *model, age, target, mapAt(25), pins), "") << age;
        }
    }
}

} // namespace
