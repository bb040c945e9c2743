// The explorer's pins: what the map draws and the Places panel lists and edits.
#pragma once

#include "places/pin.h"
#include "places/place.h"

#include <QObject>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace drift {
class Model;
}

namespace explorer {

// The pins of one map, in the order they were added, each with the place it stands for (none for
// a pin dropped on the map) and whether its track is shown. Holds at most places::kMaxPins, and a
// place once. Every change is told by a signal; the map view draws the pins from here without
// copying them, and the Places panel edits them here.
class PinModel : public QObject {
    Q_OBJECT
public:
    explicit PinModel(QObject* parent = nullptr);

    enum class Outcome {
        Added,
        PinnedAlready, // the place has a pin already; nothing is added
        Full,          // places::kMaxPins are pinned; nothing is added
    };
    struct AddResult {
        Outcome outcome = Outcome::Added;
        int index = -1; // the new pin, or the place's pin; -1 when full
    };
    // `place`: the place the pin stands for, found again when the model changes.
    AddResult add(places::Pin pin, std::optional<places::Place> place = {});
    void remove(int index); // out of range does nothing
    // Gives a pin a name of its own; its place and track stay.
    void rename(int index, const QString& label);
    // Whether a pin's track is drawn (off for a new pin).
    void setTrackShown(int index, bool shown);
    bool trackShown(int index) const;
    // All pins at once, standing for no place and with no track shown.
    void setPins(std::vector<places::Pin> pins);
    // The pins made again on `model`: a pinned place is found again on its plates, a dropped pin
    // keeps its present-day point; each keeps its name.
    void remakeOn(const drift::Model& model);

    int size() const { return int(pins_.size()); }
    bool empty() const { return pins_.empty(); }
    bool contains(int index) const { return index >= 0 && index < size(); }
    const std::vector<places::Pin>& pins() const { return pins_; }
    const places::Pin& pin(int index) const { return pins_[std::size_t(index)]; }
    const std::optional<places::Place>& place(int index) const {
        return places_[std::size_t(index)];
    }
    // By pin, as map::PinOptions takes them.
    const std::vector<bool>& tracks() const { return tracks_; }
    // The pin that stands for `place`; -1 when there is none.
    int indexOf(const places::Place& place) const;

Q_SIGNALS:
    void added(int index);
    void removed(int index);
    void renamed(int index);
    // A pin's track was shown or hidden.
    void trackChanged(int index);
    // The pins were replaced by setPins.
    void reset();
    // The pins were made again on another model: as many, in the same order, but any may differ.
    void remade();
    // A pin was refused because places::kMaxPins are pinned.
    void full();
    // After any of the changes above but full().
    void changed();

private:
    // Parallel by pin; the pins kept together for the map to draw them as they are.
    std::vector<places::Pin> pins_;
    std::vector<std::optional<places::Place>> places_;
    std::vector<bool> tracks_;
};

} // namespace explorer
