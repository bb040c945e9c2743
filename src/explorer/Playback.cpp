#include "explorer/Playback.h"

#include "map/GeologicTime.h"

#include <algorithm>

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
    if (age_ > oldest_)
        setAge(oldest_);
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

double Playback::endAge() const {
    return direction_ == Direction::Forwards ? 0.0 : oldest_;
}

void Playback::play() {
    if (playing_)
        return;
    if (age_ == endAge())
        setAge(oldest_ - endAge());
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
    const double step = seconds * speed_;
    setAge(direction_ == Direction::Forwards ? age_ - step : age_ + step);
    if (age_ == endAge())
        pause();
}

void Playback::onFrame() {
    // The time actually passed, not the timer's interval, so that a late
    // frame moves the age as far as the clock says.
    const qint64 ns = clock_.nsecsElapsed();
    clock_.start();
    advance(double(ns) / 1e9);
}

} // namespace explorer
