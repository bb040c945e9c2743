// Opening the explorer in a running program, to its first painted frame: the
// time from the request (what Ctrl+E does) to the end of the first paint pass
// of its window, the built-in model read and the first map drawn included.
// Prints the milliseconds on standard output.
#include "explorer/Attach.h"
#include "explorer/ExplorerWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <cstdio>

namespace {

// Stops the clock once the explorer's first paint pass has run.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(QElapsedTimer& clock) : clock_(clock) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!queued_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
            queued_ = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [this] {
                    std::printf("%.3f\n", double(clock_.nsecsElapsed()) / 1e6);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer& clock_;
    bool queued_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QElapsedTimer clock;
    FirstPaint first(clock);
    // Once the loop runs, as a key press would come.
    QTimer::singleShot(0, [&] {
        clock.start();
        explorer::openExplorer();
    });
    return QApplication::exec();
}
