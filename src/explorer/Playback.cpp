#include "explorer/Playback.h"

#include "map/GeologicTime.h"

#include <algorithm>

namespace explorer {

Playback::Playback(QObject* parent) : QObject(parent) {
    m_frames.setInterval(frameMs);
    m_frames.setTimerType(Qt::PreciseTimer);
    connect(&m_frames, &QTimer::timeout, this, &Playback::onFrame);
}

void Playback::setAge(double ageMa) {
    ageMa = std::clamp(ageMa, 0.0, m_oldest);
    if (ageMa == m_age)
        return;
    m_age = ageMa;
    emit ageChanged(m_age);
}

void Playback::setOldestAge(double ageMa) {
    if (!(ageMa > 0) || ageMa == m_oldest)
        return;
    m_oldest = ageMa;
    if (m_age > m_oldest)
        setAge(m_oldest);
}

void Playback::setSpeed(double myrPerSecond) {
    m_speed = std::clamp(myrPerSecond, minimumSpeed, maximumSpeed);
}

void Playback::setDirection(Direction direction) {
    if (direction == m_direction)
        return;
    m_direction = direction;
    emit directionChanged(direction);
}

double Playback::endAge() const {
    return m_direction == Direction::Forwards ? 0.0 : m_oldest;
}

void Playback::play() {
    if (m_playing)
        return;
    if (m_age == endAge())
        setAge(m_oldest - endAge());
    m_playing = true;
    m_clock.start();
    m_frames.start();
    emit playingChanged(true);
}

void Playback::pause() {
    if (!m_playing)
        return;
    m_playing = false;
    m_frames.stop();
    emit playingChanged(false);
}

void Playback::togglePlaying() {
    if (m_playing)
        pause();
    else
        play();
}

void Playback::advance(double seconds) {
    if (!m_playing)
        return;
    const double step = seconds * m_speed;
    setAge(m_direction == Direction::Forwards ? m_age - step : m_age + step);
    if (m_age == endAge())
        pause();
}

void Playback::onFrame() {
    // The time actually passed, not the timer's interval, so that a late
    // frame moves the age as far as the clock says.
    const qint64 ns = m_clock.nsecsElapsed();
    m_clock.start();
    advance(double(ns) / 1e9);
}

} // namespace explorer
