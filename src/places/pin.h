#pragma once

#include "drift/model.h"
#include "places/place.h"

#include "atlas/pins.h"

#include <QString>

#include <optional>
#include <vector>

namespace places {

// Where a pin is at one age and its track through time: the engine's (atlas/pins.h).
using atlas::kEraAges;
using atlas::kMaxPins;
using atlas::PinPosition;
using atlas::PinStatus;
using atlas::PinTrack;

// A point that travels with the plate it stands on, with its label in the user's language.
class Pin {
public:
    Pin() = default;
    // A pin on a present-day point: its plate is the one whose present-day land holds it.
    static Pin at(const drift::Model& model, drift::GeoPoint presentDay, QString label = {});
    // A pin on a named place. The coastlines are simplified to a few kilometres, so a town on
    // the coast can fall just off them: where no land holds the place itself, it goes with the
    // nearest land within kCoastReach degrees of arc (and stays at its own coordinates).
    static Pin at(const drift::Model& model, const Place& place);
    static constexpr double kCoastReach = atlas::Pin::kCoastReach;

    // A pin dropped on a map of `age`: the land drawn there at that age is found, and the point
    // taken back to the present with its plate. Every coastline plate the model places at `age`
    // is tried: the clicked point is turned back by that plate's rotation, and the plate is a
    // candidate when its own present-day land holds the point so found, on a coastline that
    // exists at `age`. Where reconstructed land overlaps and several plates qualify, the one
    // whose coastline comes last in the model's order wins: it is the land drawn on top, the one
    // the user clicked on. Nowhere on land: a pin at sea, at the clicked point.
    static Pin droppedAt(const drift::Model& model, drift::GeoPoint clicked, double age,
                         QString label = {});

    const QString& label() const { return label_; }
    void setLabel(QString label) { label_ = std::move(label); }
    drift::GeoPoint presentDay() const { return plain_.presentDay(); }
    // Empty at sea.
    std::optional<int> plate() const { return plain_.plate(); }
    // The oldest age at which the land under the pin exists (its coastline's appearance age).
    double landAge() const { return plain_.landAge(); }

    PinPosition positionAt(const drift::Model& model, double age) const;

    // From the oldest whole age at which the pin has a position, without a gap, to the present,
    // going back no further than `oldest` (a model's published span, where its data reach
    // further). Empty at sea.
    PinTrack track(const drift::Model& model, double oldest = 4600) const;

    // In words: "Berlin, 200 million years ago: 45° N, 20° E".
    QString describe(const drift::Model& model, double age) const;

    // The same pin in the engine's plain form (unlabelled).
    const atlas::Pin& plain() const { return plain_; }

private:
    Pin(atlas::Pin plain, QString label) : label_(std::move(label)), plain_(std::move(plain)) {}

    QString label_;
    atlas::Pin plain_;
};

// "present day", "1 million years ago", "200 million years ago".
QString describeAge(double age);
// Whole degrees with N/S and E/W: "45° N, 20° E".
QString describePosition(drift::GeoPoint at);

} // namespace places
