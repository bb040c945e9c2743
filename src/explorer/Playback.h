// The explorer's age and its playing: the age moves continuously, by the time
// passed times the speed, on every frame.
#pragma once

#include "map/GeologicTime.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace explorer {

class Playback : public QObject {
    Q_OBJECT
public:
    // Forwards runs towards the present, Backwards into the past.
    enum class Direction { Forwards, Backwards };

    static constexpr double minimumSpeed = 5;
    static constexpr double maximumSpeed = 50;
    static constexpr double defaultSpeed = 20;
    static constexpr int frameMs = 16;

    explicit Playback(QObject* parent = nullptr);

    double age() const { return age_; }
    // Clamped to 0..oldestAge().
    void setAge(double ageMa);
    // The plate model's span (map::oldestAge until set); an age beyond it comes back to it.
    double oldestAge() const { return oldest_; }
    void setOldestAge(double ageMa);

    double speed() const { return speed_; }
    // Millions of years a second, clamped to minimumSpeed..maximumSpeed.
    void setSpeed(double myrPerSecond);

    Direction direction() const { return direction_; }
    void setDirection(Direction direction);

    bool isPlaying() const { return playing_; }
    // Playing from the end it runs towards starts again from the other end.
    void play();
    void pause();
    void togglePlaying();

    // Moves the age on by the given time at the current speed and direction;
    // stops playing at either end. The frame timer calls it with the time
    // measured since the previous frame.
    void advance(double seconds);

signals:
    void ageChanged(double ageMa);
    void playingChanged(bool playing);
    void directionChanged(Direction direction);

private:
    void onFrame();
    double endAge() const;

    double age_ = 0;
    double oldest_ = map::oldestAge;
    double speed_ = defaultSpeed;
    Direction direction_ = Direction::Forwards;
    bool playing_ = false;
    QTimer frames_;
    QElapsedTimer clock_;
};

} // namespace explorer
