// Windows that open wholly on the screen.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace explorer {

// Where a window whose frame is `frame` goes to lie wholly within `screen`: where it is when it
// does already, else moved just enough; one larger than the screen keeps its top-left corner
// (and the title bar with it) on the screen.
QPoint wholyOn(const QRect& frame, const QRect& screen);

// Lets `window` open where it is placed, and moves it just enough to lie wholly on its screen's
// free area when that place would put part of it off the screen. Only its opening is watched:
// once shown, it goes wherever the user takes it.
void keepOnScreenWhenOpened(QWidget* window);

} // namespace explorer
