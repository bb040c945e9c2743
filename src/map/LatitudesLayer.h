#pragma once

#include "Labeller.h"
#include "Layer.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace map {

// The latitudes named, over the map and under the names: the tropics and the polar circles drawn
// as dashed lines and named along them (at today's latitudes, the Earth's tilt of 23.44 degrees:
// its axis nods by a degree or two over millions of years, which the map does not show), and the
// graticule's parallels labelled with their latitudes at the map's edge. All of it is lettered
// by the frame's one labelling step, after the pins and the names of the land and the sea, so
// that nothing covers anything else: a label with no room is left out.
class LatitudesLayer final : public Layer {
public:
    Place place() const override { return Place::OverMap; }
    const char* name() const override { return "latitudes"; }
    void prepare(const FrameContext& context) override;
    void addLabels(const FrameContext& context, std::vector<LabelRequest>& requests) override;
    void acceptLabels(std::span<const LabelRequest> requests,
                      std::span<const LabelPlacement> placed,
                      std::vector<Lettering>& lettering) override;
    void paint(QPainter& painter, const FrameContext& context,
               const FramePart& part) const override;

    // The circles drawn, by their latitudes in degrees north: the Tropics of Cancer and
    // Capricorn and the Arctic and Antarctic Circles, at today's values.
    static constexpr double kTropic = 23.44;
    static constexpr double kPolarCircle = 66.56;
    // Their names in the user's language, by latitude (one of ±kTropic, ±kPolarCircle).
    static QString circleName(double latitude);
    // A latitude as the map's edge labels it: "30° N", "0°", "60° S".
    static QString latitudeText(double latitude);

    // The pieces of each circle as last drawn, in the target's coordinates.
    struct Circle {
        double latitude = 0;
        std::vector<QPolygonF> pieces;
    };
    const std::vector<Circle>& circles() const { return circles_; }

private:
    struct Label {
        QString text;
        QPainterPath path; // about its origin, which goes where it is placed
        std::optional<QPointF> at;
    };
    bool shown_ = false;
    std::optional<ViewKey> key_;
    std::vector<Circle> circles_;
    double scale_ = 1;
    std::vector<Label> labels_;
};

} // namespace map
