// The map's lettering as drawn: over the ages of the model, centres, both views and three sizes,
// no two lettered boxes overlap, each lies wholly inside the visible map, the continents in view
// are named where there is room, and while the map plays the names keep still.

#include "ModelFixture.h"

#include "map/MapRenderer.h"
#include "map/PinLayer.h"
#include "map/PlaceNames.h"

#include "drift/qt/catalogue.h"
#include "places/pin.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>

using map::LabelClass;
using map::Lettering;
using map::MapRenderer;
using map::Viewpoint;

namespace {

const double kAges[] = {0, 30, 65, 100, 135, 170, 200, 225, 250, 290, 320, 360, 410};
const double kCentres[] = {-180, 0, 90, 150};
const QSize kSizes[] = {{309, 250}, {618, 500}, {900, 700}};

Viewpoint viewFor(Viewpoint::Kind kind, double centre) {
    return {kind, centre, kind == Viewpoint::Kind::Globe ? 20.0 : 0.0};
}

// What is wrong with one frame's lettering, in words; empty when nothing is.
std::string faults(const MapRenderer& renderer, const QPainterPath& visible) {
    std::string out;
    const std::vector<Lettering>& all = renderer.lettering();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].mark)
            continue;
        const std::string name = all[i].text.toStdString();
        if (!visible.contains(all[i].box))
            out += "'" + name + "' is not wholly inside the map; ";
        for (std::size_t j = 0; j < all.size(); ++j) {
            if (j == i || (!all[j].mark && j < i))
                continue;
            if (all[i].box.intersected(all[j].box).isEmpty())
                continue;
            out += "'";
            out += name;
            out += "' covers ";
            if (all[j].mark) {
                out += "a mark; ";
            } else {
                out += "'";
                out += all[j].text.toStdString();
                out += "'; ";
            }
        }
    }
    return out;
}

// Draws a frame of `size` and says what is wrong with its lettering; empty when nothing is.
std::string drawnFaults(MapRenderer& renderer, QSize size, double age, const Viewpoint& view) {
    renderer.image(size, 1, age, view);
    const QRectF target(QPointF(0, 0), QSizeF(size));
    return faults(renderer, renderer.geometry(target, age, view).outline);
}

TEST(Lettering, NeverOverlapsNorLeavesTheMapAtAnyAgeCentreViewOrSize) {
    MapRenderer renderer;
    renderer.setModel(&pictureModel());
    int frames = 0;
    for (const QSize size : kSizes)
        for (const Viewpoint::Kind kind : {Viewpoint::Kind::Map, Viewpoint::Kind::Globe})
            for (const double centre : kCentres)
                for (const double age : kAges) {
                    const Viewpoint view = viewFor(kind, centre);
                    const std::string wrong = drawnFaults(renderer, size, age, view);
                    EXPECT_TRUE(wrong.empty())
                        << size.width() << "x" << size.height()
                        << (kind == Viewpoint::Kind::Map ? " map" : " globe") << " centre "
                        << centre << " at " << age << " Ma: " << wrong;
                    ++frames;
                }
    EXPECT_EQ(frames, 3 * 2 * 4 * 13);
}

TEST(Lettering, NamesTheContinentsInViewWhereTheMapHasRoom) {
    // At the explorer's sizes there is a name at every age, and the continents in view are
    // named: all of them but where the map's edge cuts one too narrow for its name.
    MapRenderer renderer;
    renderer.setModel(&pictureModel());
    int inView = 0, named = 0;
    std::string missed;
    for (const QSize size : {kSizes[1], kSizes[2]})
        for (const Viewpoint::Kind kind : {Viewpoint::Kind::Map, Viewpoint::Kind::Globe})
            for (const double centre : kCentres)
                for (const double age : kAges) {
                    renderer.image(size, 1, age, viewFor(kind, centre));
                    const QStringList lettered = renderer.letteredNames();
                    if (kind == Viewpoint::Kind::Map) {
                        EXPECT_FALSE(lettered.isEmpty()) << "no names at " << age << " Ma";
                    }
                    for (const map::PlaceName& name : map::placeNames()) {
                        const QString text = QString::fromStdString(name.text).replace(u'\n', u' ');
                        if (name.kind != map::PlaceName::Kind::Continent ||
                            !renderer.namesInView().contains(text))
                            continue;
                        ++inView;
                        if (lettered.contains(text))
                            ++named;
                        else
                            missed += text.toStdString() + " (" + std::to_string(int(age)) +
                                      (kind == Viewpoint::Kind::Map ? " Ma, map " : " Ma, globe ") +
                                      std::to_string(int(centre)) + "); ";
                    }
                }
    EXPECT_GE(named, inView * 9 / 10) << "missed: " << missed;
}

TEST(Lettering, TheCrowdedCasesOfThePastAreLetteredApart) {
    // Names that once lay over one another or ran off the map.
    MapRenderer renderer;
    renderer.setModel(&pictureModel());
    const QRectF target(0, 0, 900, 700);
    std::vector<places::Pin> pins = {
        places::Pin::at(pictureModel(), {-0.13, 51.51}, QStringLiteral("London")),
        places::Pin::at(pictureModel(), {2.35, 48.86}, QStringLiteral("Paris")),
        places::Pin::at(pictureModel(), {13.4, 52.52}, QStringLiteral("Berlin")),
    };
    map::PinOptions tracks;
    tracks.allTracks = true;
    struct Case {
        const char* what;
        double age;
        Viewpoint view;
        bool pins;
        QStringList named; // must be lettered
    } cases[] = {
        {"the supercontinents at centre 150 E",
         135,
         {Viewpoint::Kind::Map, 150, 0},
         false,
         {"LAURASIA", "GONDWANALAND"}},
        {"Laurasia on the globe", 135, {Viewpoint::Kind::Globe, 150, 0}, false, {}},
        {"Australia at centre 60", 0, {Viewpoint::Kind::Map, 60, 0}, false, {"AUSTRALIA"}},
        {"the Equator and the Tethys", 100, {Viewpoint::Kind::Map, -180, 0}, false, {}},
        {"three pins and their tracks over Pangaea",
         200,
         {Viewpoint::Kind::Map, 25, 0},
         true,
         {"London", "Paris", "Berlin"}},
        {"Gondwana at the oldest age", 410, {Viewpoint::Kind::Map, 25, 0}, false, {"GONDWANA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer.pins().setPins(c.pins ? pins : std::vector<places::Pin>{}, tracks);
        QImage image(target.size().toSize(), QImage::Format_RGB32);
        QPainter painter(&image);
        renderer.paint(painter, target, c.age, c.view);
        painter.end();
        EXPECT_EQ(faults(renderer, renderer.geometry(target, c.age, c.view).outline), "");
        QStringList lettered;
        for (const Lettering& l : renderer.lettering())
            lettered.push_back(l.text);
        for (const QString& name : c.named)
            EXPECT_TRUE(lettered.contains(name)) << name.toStdString();
    }
}

TEST(Lettering, EachModelLettersItsOwnNamesAtItsOwnAges) {
    // The names of deep time are the model's own: Rodinia and Mirovia where Merdith et al. show
    // them, Pannotia only where PALEOMAP brings it together, and every frame lettered apart.
    struct Case {
        const char* model;
        double age;
        double centre;
        QStringList named, unnamed;
    } cases[] = {
        {"merdith2021", 850, 25, {"RODINIA", "MIROVIA", "Equator"}, {"PANGAEA", "LAURENTIA"}},
        {"merdith2021", 700, 160, {"LAURENTIA", "BALTICA", "SIBERIA"}, {"RODINIA"}},
        {"merdith2021", 580, -30, {"GONDWANA", "SIBERIA", "BALTICA"}, {"PANNOTIA"}},
        {"paleomap", 750, -150, {"RODINIA", "SIBERIA"}, {"LAURENTIA"}},
        {"merdith2021", 480, 25, {"GONDWANA", "SIBERIA", "BALTICA", "IAPETUS OCEAN"}, {}},
        {"merdith2021", 580, 25, {}, {"PANNOTIA"}},
        {"paleomap", 580, 25, {"PANNOTIA"}, {"LAURENTIA"}},
        {"paleomap", 450, 25, {"LAURENTIA", "BALTICA", "SIBERIA", "GONDWANA"}, {"PANNOTIA"}},
        {"paleomap", 300, 25, {"PANGAEA", "PALEO-TETHYS"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " at " + std::to_string(int(c.age)) + " Ma");
        const drift::Model* model = drift::Catalogue::model(QString::fromLatin1(c.model));
        ASSERT_NE(model, nullptr);
        MapRenderer renderer;
        renderer.setModel(model);
        const QSize size(900, 700);
        const Viewpoint view = viewFor(Viewpoint::Kind::Map, c.centre);
        EXPECT_EQ(drawnFaults(renderer, size, c.age, view), "");
        const QStringList lettered = renderer.letteredNames();
        for (const QString& name : c.named)
            EXPECT_TRUE(lettered.contains(name))
                << name.toStdString() << " in " << lettered.join(", ").toStdString();
        for (const QString& name : c.unnamed)
            EXPECT_FALSE(lettered.contains(name)) << name.toStdString();
    }
}

TEST(Lettering, DeepTimeIsLetteredApartToEachModelsOldestAge) {
    // The deeper models' own ages, out to the oldest each is published for, in both views.
    const QSize size(618, 500);
    for (const drift::ModelInfo& info : drift::Catalogue::models()) {
        if (info.span <= 410)
            continue;
        MapRenderer renderer;
        renderer.setModel(&drift::Catalogue::model(info));
        for (double age = 450; age <= info.span; age += 100) {
            const double ages[] = {age, std::min(age + 50, info.span)};
            for (const double at : ages)
                for (const Viewpoint::Kind kind : {Viewpoint::Kind::Map, Viewpoint::Kind::Globe})
                    for (const double centre : {-120.0, 60.0}) {
                        const Viewpoint view = viewFor(kind, centre);
                        const std::string wrong = drawnFaults(renderer, size, at, view);
                        EXPECT_TRUE(wrong.empty())
                            << info.id.toStdString() << " at " << at << " Ma"
                            << (kind == Viewpoint::Kind::Map ? " map " : " globe ") << centre
                            << ": " << wrong;
                        if (kind == Viewpoint::Kind::Map) {
                            EXPECT_FALSE(renderer.letteredNames().isEmpty())
                                << info.id.toStdString() << " at " << at << " Ma";
                        }
                    }
        }
    }
}

TEST(Lettering, EveryModelsNamesRideItsOwnPlatesWithinItsSpan) {
    // A row keyed to a plate the model has no rotation for, or to ages it does not reach, would
    // never be lettered; a model with no rows would letter nothing.
    for (const drift::ModelInfo& info : drift::Catalogue::models()) {
        SCOPED_TRACE(info.id.toStdString());
        const drift::Model& model = drift::Catalogue::model(info);
        const std::span<const map::PlaceName> names = map::placeNames(info.id);
        EXPECT_FALSE(names.empty());
        for (const map::PlaceName& name : names) {
            SCOPED_TRACE(name.text);
            EXPECT_LT(name.youngest, info.span);
            EXPECT_LE(name.oldest, info.span);
            if (name.fixedOnMap())
                continue;
            EXPECT_GE(model.rotations().indexOf(name.plate), 0) << name.plate;
            for (const int plate : name.otherPlates)
                EXPECT_GE(model.rotations().indexOf(plate), 0) << plate;
            // An ocean's anchor is at sea today, so that its name starts out away from land.
            if (name.kind == map::PlaceName::Kind::Ocean) {
                EXPECT_FALSE(model.plateAt({name.lon, name.lat}).has_value());
            }
        }
    }
}

// How often each name changes its place from one frame to the next while the map plays a span.
int placeChanges(MapRenderer& renderer, QSize size, const Viewpoint& view, double from, double to,
                 int* flickers, bool forgetting = false) {
    std::map<QString, std::size_t> last, beforeLast;
    int changes = 0;
    for (double age = from; age >= to; age -= 1) {
        if (forgetting)
            renderer.forgetPlaces();
        renderer.image(size, 1, age, view);
        std::map<QString, std::size_t> now;
        for (const Lettering& l : renderer.lettering())
            if (!l.mark)
                now[l.text] = l.place;
        for (const auto& [name, place] : now) {
            const auto was = last.find(name);
            if (was != last.end() && was->second != place) {
                ++changes;
                if (qEnvironmentVariableIsSet("LETTERING_TRACE"))
                    std::printf("%g %s %zu -> %zu\n", age, qPrintable(name), was->second, place);
                const auto before = beforeLast.find(name);
                if (before != beforeLast.end() && before->second == place)
                    ++*flickers; // back where it was two frames ago
            }
        }
        beforeLast = std::move(last);
        last = std::move(now);
    }
    return changes;
}

TEST(Lettering, NamesKeepTheirPlacesWhileTheMapPlays) {
    struct Case {
        Viewpoint view;
        double from, to;
    } cases[] = {
        {{Viewpoint::Kind::Map, 25, 0}, 240, 170},
        {{Viewpoint::Kind::Map, 150, 0}, 410, 350},
        {{Viewpoint::Kind::Globe, 0, 20}, 90, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.view.centreLon << " from " << c.from);
        MapRenderer playing;
        playing.setModel(&pictureModel());
        int flickers = 0;
        const int changes = placeChanges(playing, kSizes[1], c.view, c.from, c.to, &flickers);
        EXPECT_EQ(flickers, 0) << "a name went back and forth";
        // Placed afresh every frame, the names jump about far more.
        MapRenderer forgetting;
        forgetting.setModel(&pictureModel());
        int forgetfulFlickers = 0;
        const int forgetful =
            placeChanges(forgetting, kSizes[1], c.view, c.from, c.to, &forgetfulFlickers, true);
        EXPECT_LE(2 * changes, forgetful);
    }
}

} // namespace

namespace {

TEST(Lettering, WhileTheMapPlaysTheOceanTheEquatorAndThePinsKeepTheirNamesAndSides) {
    // Played a million years a frame in the explorer's size: Panthalassa is named in every frame
    // while it is there, the Equator's name never jumps across the map, and a pin's name does
    // not swap sides of its mark every few million years.
    MapRenderer renderer;
    renderer.setModel(&pictureModel());
    std::vector<places::Pin> pins;
    for (const auto& [lon, lat, name] : {std::tuple{-0.13, 51.51, "London"},
                                         {-74.0, 40.7, "New York"},
                                         {18.42, -33.92, "Cape Town"},
                                         {151.2, -33.9, "Sydney"}})
        pins.push_back(places::Pin::at(pictureModel(), {lon, lat}, QString::fromLatin1(name)));
    map::PinOptions tracks;
    tracks.tracks = {true, true, true, false};
    renderer.pins().setPins(pins, tracks);
    const QSize size(618, 500);
    const Viewpoint view{Viewpoint::Kind::Map, 25, 0};
    std::string unnamed;
    int equatorJumps = 0, swaps = 0;
    std::optional<double> equatorX;
    std::map<QString, int> side; // of each pin's name, last seen: -1 left of its mark, 1 right
    std::map<QString, double> swapped; // the age at which it last changed sides
    std::string swapTimes;
    for (double age = 400; age >= 0; age -= 1) {
        renderer.image(size, 1, age, view);
        bool panthalassa = false;
        for (const Lettering& l : renderer.lettering()) {
            if (l.mark)
                continue;
            if (l.text == "PANTHALASSIC OCEAN")
                panthalassa = true;
            if (l.text == "Equator") {
                const double middle = size.width() / 2.0;
                if (equatorX && (l.box.center().x() < middle) != (*equatorX < middle))
                    ++equatorJumps;
                equatorX = l.box.center().x();
            }
            if (l.kind == LabelClass::Pin && !l.anchor.isNull() &&
                std::any_of(pins.begin(), pins.end(),
                            [&](const places::Pin& p) { return p.label() == l.text; })) {
                const int now = l.box.left() > l.anchor.x()    ? 1
                                : l.box.right() < l.anchor.x() ? -1
                                                               : 0;
                if (now == 0)
                    continue; // above or below: on neither side
                const auto was = side.find(l.text);
                if (was != side.end() && was->second != now) {
                    // A swap soon after the last one of the same name.
                    const auto last = swapped.find(l.text);
                    if (last != swapped.end() && last->second - age < 10) {
                        ++swaps;
                        swapTimes += l.text.toStdString() + " at " + std::to_string(int(age)) +
                                     " (" + std::to_string(was->second) + " to " +
                                     std::to_string(now) + "); ";
                    }
                    swapped[l.text] = age;
                }
                side[l.text] = now;
            }
        }
        if (age > 200 && !panthalassa)
            unnamed += std::to_string(int(age)) + " ";
    }
    EXPECT_EQ(unnamed, "") << "Panthalassa unnamed at these ages";
    EXPECT_EQ(equatorJumps, 0);
    // A name changes sides now and then as the tracks and the land crowd it, never back and
    // forth within a few million years.
    EXPECT_EQ(swaps, 0) << "pins' names swapped sides again within 10 million years: " << swapTimes;
}

} // namespace
