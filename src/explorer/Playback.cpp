#include "explorer/Playback.h"

#include "map/GeologicTime.h"

#include <algorithm>
#include <cmath>

namespace explorer {

Playback::Playback(QObject* parent) : QObject(parent) {
    frames_.setInterval(frameMs);
    frames_.setTimerType(Qt::PreciseTimer);
    connect(&frames_, &QTimer::timeout, this, &Playback::onFrame);
}

void Playback::setAge(double ageMa) {
    ageMa = std::clamp(ageMa, 0.0, oldest_);
    if (ageMa == age_)
        return;
    age_ = ageMa;
    emit ageChanged(age_);
}

void Playback::setOldestAge(double ageMa) {
    if (!(ageMa > 0) || ageMa == oldest_)
        return;
    oldest_ = ageMa;
    if (range_ && range_->older > oldest_)
        setRange(range_->older, range_->younger);
    if (age_ > oldest_)
        setAge(oldest_);
}

void Playback::setRange(double oneEnd, double otherEnd) {
    std::optional<Range> range;
    if (std::isfinite(oneEnd) && std::isfinite(otherEnd)) {
        const double older = std::clamp(std::max(oneEnd, otherEnd), 0.0, oldest_);
        const double younger = std::clamp(std::min(oneEnd, otherEnd), 0.0, oldest_);
        if (older > younger)
            range = Range{older, younger};
    }
    if (range == range_)
        return;
    range_ = range;
    emit rangeChanged();
}

void Playback::clearRange() {
    if (!range_)
        return;
    range_.reset();
    emit rangeChanged();
}

void Playback::setLoop(bool loop) {
    if (loop == loop_)
        return;
    loop_ = loop;
    emit loopChanged(loop);
}

void Playback::setStops(std::vector<double> ages) {
    std::erase_if(ages, [](double age) { return !std::isfinite(age); });
    std::sort(ages.begin(), ages.end());
    ages.erase(std::unique(ages.begin(), ages.end()), ages.end());
    stops_ = std::move(ages);
}

void Playback::setSpeed(double myrPerSecond) {
    speed_ = std::clamp(myrPerSecond, minimumSpeed, maximumSpeed);
}

void Playback::setDirection(Direction direction) {
    if (direction == direction_)
        return;
    direction_ = direction;
    emit directionChanged(direction);
}

double Playback::startAge() const {
    return direction_ == Direction::Forwards ? olderEnd() : youngerEnd();
}

double Playback::endAge() const {
    return direction_ == Direction::Forwards ? youngerEnd() : olderEnd();
}

void Playback::play() {
    if (playing_)
        return;
    if (age_ == endAge() || age_ > olderEnd() || age_ < youngerEnd())
        setAge(startAge());
    playing_ = true;
    clock_.start();
    frames_.start();
    emit playingChanged(true);
}

void Playback::pause() {
    if (!playing_)
        return;
    playing_ = false;
    frames_.stop();
    emit playingChanged(false);
}

void Playback::togglePlaying() {
    if (playing_)
        pause();
    else
        play();
}

void Playback::advance(double seconds) {
    if (!playing_)
        return;
    const bool forwards = direction_ == Direction::Forwards;
    // Round again: the last age was shown for a frame, the first comes next.
    if (loop_ && age_ == endAge()) {
        setAge(startAge());
        return;
    }
    const double step = std::max(0.0, seconds * speed_);
    const double end = endAge();
    // Not past the end of the range, nor past a stop on the way (the age it leaves from aside,
    // so that play goes on from a stop it paused at).
    double next = forwards ? std::max(age_ - step, end) : std::min(age_ + step, end);
    std::optional<double> stop;
    if (forwards) {
        // The oldest stop younger than the age and no younger than where the step lands.
        auto it = std::lower_bound(stops_.begin(), stops_.end(), age_);
        if (it != stops_.begin() && *std::prev(it) >= next)
            stop = *std::prev(it);
    } else {
        auto it = std::upper_bound(stops_.begin(), stops_.end(), age_);
        if (it != stops_.end() && *it <= next)
            stop = *it;
    }
    if (stop)
        next = *stop;
    setAge(next);
    if (stop) {
        pause();
        emit stoppedAt(*stop);
    } else if (age_ == end && !loop_) {
        pause();
    }
}

void Playback::onFrame() {
    // The time actually passed, not the timer's interval, so that a late
    // frame moves the age as far as the clock says.
    const qint64 ns = clock_.nsecsElapsed();
    clock_.start();
    advance(double(ns) / 1e9);
}

} // namespace explorer
