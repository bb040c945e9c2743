#include "explorer/Attach.h"

#include "explorer/ExplorerWindow.h"
#include "explorer/SaveMap.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

namespace explorer {

namespace {

QPointer<ExplorerWindow>& openWindow() {
    static QPointer<ExplorerWindow> window;
    return window;
}

void closeExplorer() {
    delete openWindow().data();
}

} // namespace

namespace {

ExplorerWindow* showExplorer(const std::function<ExplorerWindow*()>& make) {
    QPointer<ExplorerWindow>& window = openWindow();
    if (!window) {
        window = make();
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Opened as it was last closed, and kept so when closed again.
        window->remember();
        // Nothing outlives the application's loop: the window goes with it
        // also when the loop ends by the main window's close.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, &closeExplorer);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace

ExplorerWindow* openExplorer(const ModelLoader& loader) {
    return showExplorer([&loader] { return new ExplorerWindow(loader); });
}

ExplorerWindow* openExplorer(const drift::ModelInfo& info) {
    ExplorerWindow* window = showExplorer([&info] { return new ExplorerWindow(info); });
    window->setModel(info);
    return window;
}

void attachTo(QWidget* window, std::initializer_list<QWidget*> mapPictures) {
    auto* explore = new QAction(QObject::tr("Explore any age…"), window);
    explore->setShortcut(Qt::CTRL | Qt::Key_E);
    explore->setShortcutContext(Qt::WindowShortcut);
    // It opens at the age of the map the window shows: the pictures are in the order of the
    // explorer's presets.
    std::vector<QPointer<QWidget>> pictures(mapPictures.begin(), mapPictures.end());
    QObject::connect(explore, &QAction::triggered, window, [window, pictures] {
        std::optional<double> shown;
        for (std::size_t i = 0; i < pictures.size() && i < presets().size(); ++i)
            if (pictures[i] && pictures[i]->isVisibleTo(window))
                shown = presets()[i].age;
        ExplorerWindow* explorer = openExplorer();
        if (shown && explorer)
            explorer->playback().setAge(*shown);
    });
    window->addAction(explore);
    for (QWidget* picture : mapPictures) {
        picture->setContextMenuPolicy(Qt::ActionsContextMenu);
        picture->addAction(explore);
        addPictureActions(picture);
    }
    QObject::connect(window, &QObject::destroyed, &closeExplorer);
}

} // namespace explorer
