// How the explorer is opened: from the main window, or on its own.
#pragma once

#include "explorer/ModelSource.h"

#include "drift/qt/catalogue.h"

#include <initializer_list>

class QWidget;

namespace explorer {

class ExplorerWindow;

// Shows the explorer window, or raises it if it is open already: there is
// one at a time. It goes when it is closed, or with the application. A new
// window opens as the last one was closed (ExplorerWindow::remember).
ExplorerWindow* openExplorer(const ModelLoader& loader = builtInModel);
// The same on the catalogue's model `info`; an open window switches to it.
ExplorerWindow* openExplorer(const drift::ModelInfo& info);

// Gives a window two ways into the explorer, without touching anything else
// of it: Ctrl+E anywhere in it, and an "Explore any age…" entry in the
// context menu of each of mapPictures. The explorer closes with the window.
// mapPictures are the window's five maps in the order of presets(): the
// explorer goes to the age of the one shown.
void attachTo(QWidget* window, std::initializer_list<QWidget*> mapPictures);

} // namespace explorer
