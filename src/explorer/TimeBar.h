// The geological time bar: eons (where the span reaches back before the Phanerozoic) and eras
// above periods in their chart colours, oldest at the left, with a marker at the current age. A
// name that does not fit its cell is abbreviated or left out. A click asks for the age under the
// pointer, and a drag with Shift held the stretch between two ages to play; with the focus,
// Ctrl+Left and Ctrl+Right go a period at a time (the plain arrows step as everywhere in the
// window). Under the periods a strip marks the events that shaped the Earth (map::events())
// within the span: a mark's tooltip says what happened, and a click on it asks for the event.
#pragma once

#include "map/Events.h"
#include "map/GeologicTime.h"

#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

namespace explorer {

class TimeBar : public QWidget {
    Q_OBJECT
public:
    explicit TimeBar(QWidget* parent = nullptr);

    double age() const { return age_; }
    void setAge(double ageMa);

    // The oldest age the bar shows, at its left end (the plate model's span);
    // the chart's spans before it are left out. oldestAge until set.
    double span() const { return span_; }
    void setSpan(double oldestMa);

    // The stretch play runs over, oldest first, shown on the bar; none for the whole span.
    void setRange(std::optional<std::pair<double, double>> range);
    std::optional<std::pair<double, double>> range() const { return range_; }

    // The age shown at x, to the whole Myr, and the x of an age.
    double ageAt(int x) const;
    int xOf(double ageMa) const;

    // Where Ctrl+Left and Ctrl+Right take the age from ageMa: Left to the start of the
    // period holding it, or of the one before if it is there already; Right
    // to the start of the next period, or to the present. A start is taken to the whole
    // million years inside its period (the Permian's 298.9 to 298), as whole ages are shown.
    static double olderStop(double ageMa, double span = map::oldestAge);
    static double youngerStop(double ageMa);

    // The cells drawn, row by row from the top (eons where shown, eras, periods), each with the
    // name lettered in it: the full name, the chart's symbol where that does not fit, or
    // nothing where neither does.
    struct Cell {
        const map::TimeSpan* span = nullptr;
        QRect rect;
        QString label;
        // A young period too short for its symbol: a tag of its colour at the bar's right end,
        // its letter kept clear of the marker there at the present day.
        bool tag = false;
        // Pixels at the right of rect that the label keeps clear of.
        int clear = 0;
    };
    QList<Cell> cells() const;

    // The events marked, oldest first: those within the span.
    const std::vector<const map::Event*>& events() const { return events_; }
    // Where an event's mark stands, and the events whose marks are under a point (nearest
    // first, the younger first of two at one place, as drawn on top; none off the strip of
    // marks).
    QRect markRect(const map::Event& event) const;
    std::vector<const map::Event*> eventsAt(QPoint point) const;
    // Half the width of the age's pointers above and below the bar, in pixels.
    int markerSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void ageRequested(double ageMa);
    // A click on an event's mark.
    void eventRequested(const map::Event* event);
    // Shift and a drag across the bar: play between these two ages (in the order dragged).
    void rangeRequested(double fromMa, double toMa);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QRect barRect() const;
    QRect eventStrip() const;
    // Rows of eons above the eras: one where the span reaches the Proterozoic.
    int eonRows() const;
    int eraRowHeight() const;
    int periodRowHeight() const;
    int eventRowHeight() const;
    int eventReach() const;
    double age_ = 0;
    double span_ = map::oldestAge;
    std::vector<const map::Event*> events_;
    std::optional<std::pair<double, double>> range_;
    std::optional<double> rangeFrom_; // where a drag for a range began
};

} // namespace explorer
