// Ends the event loop once the first frame of a window has been painted, so
// that a start-up measurement covers process start to first frame and exit.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace bench {

class QuitAfterFirstFrame final : public QObject {
public:
    // Watches every event of the application; install before the loop runs.
    QuitAfterFirstFrame() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        // A paint event opens the window's first repaint pass; the queued quit
        // runs after that pass has painted every widget and flushed the frame.
        if (!FQueued && Event->type() == QEvent::Paint && Watched->isWidgetType()) {
            FQueued = true;
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    bool FQueued = false;
};

} // namespace bench
