// The baseline window from process start to its first painted frame.
#include "baseline_window.h"
#include "first_frame.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    bench::QuitAfterFirstFrame quit;
    baseline::Window window;
    window.show();
    return QApplication::exec();
}
