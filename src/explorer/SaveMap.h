// Taking the map away from the windows: saving it to a file and copying it.
#pragma once

#include <QString>

#include <functional>

class QImage;
class QWidget;

namespace explorer {

class ExplorerWindow;

// Asks for the file to save to: the parent, the dialog's title, the name suggested and the
// filter. Answers an empty string when the user gives up. QFileDialog's by default.
using SaveFileChooser =
    std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
// Replaces the chooser (an empty one restores the default); answers the one it replaces.
SaveFileChooser setSaveFileChooser(SaveFileChooser chooser);

// How the explorer's map is to be saved, as the user picked it.
struct SaveOptions {
    enum class Format { Png, Svg, Gif };
    Format format = Format::Png;
    int width = 0, height = 0; // PNG and SVG
    int from = 225, to = 0;    // GIF, whole million years
    int oldest = 410;          // the oldest age offered: the model's span
};
// Asks how to save: the format, the size (the map's own by default) or the span of ages.
// Answers false when the user gives up. Replaceable for tests, like the file chooser.
using SaveOptionsDialog = std::function<bool(QWidget*, SaveOptions&)>;
// Empty when the options can be saved; otherwise why not, as a sentence for the user (a size
// past the limits, a GIF wider than its limit, an animation of one age).
QString checkSaveOptions(const SaveOptions& options);
SaveOptionsDialog setSaveOptionsDialog(SaveOptionsDialog dialog);

// The explorer's File menu: "Save Map As…" (Ctrl+S and Ctrl+Shift+S), "Copy Map" (Ctrl+C),
// "Close" (Ctrl+W) and "Quit" (Ctrl+Q).
void addFileMenu(ExplorerWindow* window);
// Saves the explorer's map as the user picks, off the interface thread with a progress dialog
// that can cancel it; any error is said in a message box, a save in the status bar.
void saveExplorerMap(ExplorerWindow* window);
// The explorer's map as the window shows it, at its size there, onto the clipboard.
void copyExplorerMap(ExplorerWindow* window);

// The picture a map picture of the main window shows, at its natural size.
QImage pictureShown(QWidget* picture);
// "Save map as…" and "Copy map" in a map picture's context menu.
void addPictureActions(QWidget* picture);

} // namespace explorer
