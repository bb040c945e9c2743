#include "PinModel.h"

#include "drift/model.h"

#include <utility>

namespace explorer {

PinModel::PinModel(QObject* parent) : QObject(parent) {}

PinModel::AddResult PinModel::add(places::Pin pin, std::optional<places::Place> place) {
    if (place) {
        if (const int pinned = indexOf(*place); pinned >= 0)
            return {Outcome::PinnedAlready, pinned};
    }
    if (pins_.size() >= std::size_t(places::kMaxPins)) {
        Q_EMIT full();
        return {Outcome::Full, -1};
    }
    pins_.push_back(std::move(pin));
    places_.push_back(std::move(place));
    tracks_.push_back(false);
    const int index = size() - 1;
    Q_EMIT added(index);
    Q_EMIT changed();
    return {Outcome::Added, index};
}

void PinModel::remove(int index) {
    if (!contains(index))
        return;
    pins_.erase(pins_.begin() + index);
    places_.erase(places_.begin() + index);
    tracks_.erase(tracks_.begin() + index);
    Q_EMIT removed(index);
    Q_EMIT changed();
}

void PinModel::rename(int index, const QString& label) {
    if (!contains(index))
        return;
    pins_[std::size_t(index)].setLabel(label);
    Q_EMIT renamed(index);
    Q_EMIT changed();
}

void PinModel::setTrackShown(int index, bool shown) {
    if (!contains(index) || tracks_[std::size_t(index)] == shown)
        return;
    tracks_[std::size_t(index)] = shown;
    Q_EMIT trackChanged(index);
    Q_EMIT changed();
}

bool PinModel::trackShown(int index) const {
    return contains(index) && tracks_[std::size_t(index)];
}

void PinModel::setPins(std::vector<places::Pin> pins) {
    pins_ = std::move(pins);
    places_.assign(pins_.size(), std::nullopt);
    tracks_.assign(pins_.size(), false);
    Q_EMIT reset();
    Q_EMIT changed();
}

void PinModel::remakeOn(const drift::Model& model) {
    if (pins_.empty())
        return;
    for (std::size_t i = 0; i < pins_.size(); ++i) {
        const places::Pin& old = pins_[i];
        if (!places_[i]) {
            pins_[i] = places::Pin::at(model, old.presentDay(), old.label());
            continue;
        }
        // A place's pin keeps the name it was given.
        QString label = old.label();
        pins_[i] = places::Pin::at(model, *places_[i]);
        pins_[i].setLabel(std::move(label));
    }
    Q_EMIT remade();
    Q_EMIT changed();
}

int PinModel::indexOf(const places::Place& place) const {
    for (std::size_t i = 0; i < places_.size(); ++i) {
        const std::optional<places::Place>& pinned = places_[i];
        if (pinned && pinned->name == place.name && pinned->country == place.country &&
            pinned->lat == place.lat && pinned->lon == place.lon)
            return int(i);
    }
    return -1;
}

} // namespace explorer
