// The plate boundaries of a model drawn on the live map (mid-ocean ridges, subduction zones with
// teeth on the over-riding plate's side, transforms and other boundaries), and the plate under a
// point with how it moves. The topologies are carried for the default model alone.
#pragma once

#include "map/Layer.h"
#include "map/Viewport.h"

#include "drift/model.h"
#include "drift/rotation.h"

#include "plates/Resolver.h"

#include <QColor>
#include <QString>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class QPainter;

namespace map {

// A model's topologies and what they give at any age, worked out once per whole age and kept:
// the boundary lines, and (for the last age asked) the plates.
class Boundaries {
public:
    // The boundaries of a catalogue model by its id, loaded on the first call; null for a model
    // whose topologies the program does not carry. Throws drift::ModelError if they are damaged.
    static std::shared_ptr<Boundaries> forModel(const drift::Model& model);
    // Whether the program carries boundaries for the model of this catalogue id.
    static bool available(const QString& modelId);

    Boundaries(plates::Topology topology, const drift::RotationModel& rotations);
    ~Boundaries();
    Boundaries(const Boundaries&) = delete;
    Boundaries& operator=(const Boundaries&) = delete;

    // Works out the lines of every whole age on a thread of its own, once, so that playing finds
    // them ready.
    void prefetch();

    // A boundary line as the map draws it: present-day-free, placed at the age.
    struct Line {
        plates::Kind kind = plates::Kind::Other;
        plates::Polarity polarity = plates::Polarity::Unknown;
        std::vector<drift::GeoPoint> points;
        // Of a subduction zone, at each point: a point a little way towards the over-riding
        // plate, for drawing its teeth; empty otherwise.
        std::vector<drift::GeoPoint> overriding;
    };
    // The lines at the whole age nearest `ageMa`, kept for later frames. Safe from any thread.
    std::shared_ptr<const std::vector<Line>> linesAt(double ageMa) const;

    // The plate under a point of the map at `ageMa` (where the point lies at that age), with its
    // name where the data gives one and how it moves; empty where no plate resolves there.
    struct PlateInfo {
        int plate = 0;
        QString name; // empty where the data names none
        std::optional<plates::Motion> motion;
    };
    std::optional<PlateInfo> plateAt(drift::GeoPoint at, double ageMa) const;

    // "Pacific (901), 8.1 cm/yr towards the north-west", in the user's language.
    static QString describe(const PlateInfo& info);
    // The one line said wherever the boundaries are shown about where the data is weak.
    static QString weakDataNote();

    const plates::Resolver& resolver() const { return resolver_; }

private:
    plates::Topology topology_;
    plates::Rotations rotations_;
    plates::Resolver resolver_;
    mutable std::mutex mutex_;
    mutable std::map<int, std::shared_ptr<const std::vector<Line>>> lines_;
    mutable std::shared_ptr<const plates::Resolution> last_;
    std::atomic<bool> stop_{false};
    std::thread prefetching_; // last: stopped and joined before the rest goes
};

// The boundaries as a layer of the map, over the land and the compared outline and under the
// lettering and the pins, with a small legend. Draws nothing until given boundaries.
class BoundaryLayer final : public Layer {
public:
    Place place() const override { return Place::OverMap; }
    const char* name() const override { return "boundaries"; }
    void prepare(const FrameContext& context) override;
    void paint(QPainter& painter, const FrameContext& context,
               const FramePart& part) const override;

    // Not owned; null draws nothing.
    void setBoundaries(const Boundaries* boundaries) { boundaries_ = boundaries; }
    const Boundaries* boundaries() const { return boundaries_; }

    // The key of the four kinds of boundary, in the top-right corner of `target`.
    static void paintLegend(QPainter& painter, const QRectF& target);

private:
    const Boundaries* boundaries_ = nullptr;
    std::shared_ptr<const std::vector<Boundaries::Line>> lines_;
};

} // namespace map
