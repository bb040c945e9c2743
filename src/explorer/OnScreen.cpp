#include "explorer/OnScreen.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace explorer {

QPoint wholyOn(const QRect& frame, const QRect& screen) {
    if (!screen.isValid())
        return frame.topLeft();
    const int x =
        std::max(screen.left(), std::min(frame.left(), screen.right() + 1 - frame.width()));
    const int y =
        std::max(screen.top(), std::min(frame.top(), screen.bottom() + 1 - frame.height()));
    return {x, y};
}

namespace {

// Watches a window from its showing until it has been drawn once: the window manager tells the
// frame's size only once the window is mapped, so its place is checked at both.
class OpeningWatch : public QObject {
    static constexpr int kSettleMs = 300;

public:
    explicit OpeningWatch(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) {
            fit();
            if (QWindow* handle = window_->windowHandle())
                handle->installEventFilter(this);
        } else if (watched != window_ && event->type() == QEvent::Expose && window_ &&
                   window_->isVisible()) {
            // Mapped: the frame is known now or a moment later, when the window manager has
            // framed it. After that the window is the user's.
            watched->removeEventFilter(this);
            window_->removeEventFilter(this);
            fit();
            QTimer::singleShot(kSettleMs, this, [this] {
                if (window_)
                    fit();
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void fit() {
        const QScreen* screen = window_->screen();
        if (!screen)
            return;
        // The frame as the window manager draws it; before it says, the window without one.
        const QWindow* handle = window_->windowHandle();
        const QMargins margins = handle ? handle->frameMargins() : QMargins();
        const QRect free = screen->availableGeometry();
        // Larger than the screen: as large as it allows, where the window can be that small.
        const QSize room = free.size().shrunkBy(margins);
        const QSize size = window_->size().boundedTo(room).expandedTo(window_->minimumSize());
        if (size != window_->size())
            window_->resize(size);
        const QRect frame(window_->pos(), window_->size().grownBy(margins));
        const QPoint to = wholyOn(frame, free);
        if (to != frame.topLeft())
            window_->move(to);
    }

    QPointer<QWidget> window_;
};

} // namespace

void keepOnScreenWhenOpened(QWidget* window) {
    if (window)
        new OpeningWatch(window);
}

} // namespace explorer
