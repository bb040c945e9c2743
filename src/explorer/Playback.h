// The explorer's age and its playing: the age moves continuously, by the time
// passed times the speed, on every frame.
#pragma once

#include "map/GeologicTime.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <optional>
#include <vector>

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

    // The stretch played, oldest first: play runs between its two ages (both within
    // 0..oldestAge()) instead of the whole span. None: the whole span.
    struct Range {
        double older = 0;
        double younger = 0;
        bool operator==(const Range&) const = default;
    };
    // Taken in either order; a range of one age (or none) plays the whole span again.
    void setRange(double oneEnd, double otherEnd);
    void clearRange();
    std::optional<Range> range() const { return range_; }

    // Whether play starts again from its first age on reaching its last, rather than stopping.
    bool loops() const { return loop_; }
    void setLoop(bool loop);

    // Ages where play pauses on its way, as a lesson stops at each of a few pictures: on
    // reaching one it shows that age exactly and pauses; played on, it goes past. Any order,
    // repeats ignored; empty for none.
    void setStops(std::vector<double> ages);
    const std::vector<double>& stops() const { return stops_; }

    bool isPlaying() const { return playing_; }
    // Playing from the end it runs towards (or from outside the range) starts again from its
    // first age.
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
    void rangeChanged();
    void loopChanged(bool loop);
    // Play paused at one of the stops.
    void stoppedAt(double ageMa);

private:
    void onFrame();
    // The ages play starts from and runs to, as the direction and the range say.
    double startAge() const;
    double endAge() const;
    double olderEnd() const { return range_ ? range_->older : oldest_; }
    double youngerEnd() const { return range_ ? range_->younger : 0.0; }

    double age_ = 0;
    double oldest_ = map::oldestAge;
    double speed_ = defaultSpeed;
    Direction direction_ = Direction::Forwards;
    bool playing_ = false;
    bool loop_ = false;
    std::optional<Range> range_;
    std::vector<double> stops_; // sorted, youngest first
    QTimer frames_;
    QElapsedTimer clock_;
};

} // namespace explorer
