#include "explorer/SaveMap.h"

#include "explorer/ExplorerWindow.h"
#include "explorer/MapView.h"
#include "exporting/MapExport.h"
#include "map/GeologicTime.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QProgressDialog>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>

#include <atomic>
#include <cmath>
#include <thread>

namespace explorer {

namespace {

// Whether `parent`'s window letters larger than the desktop (the explorer's type enlarged for a
// class).
bool enlarged(const QWidget* parent) {
    return parent && parent->window()->font() != QApplication::font();
}

// A dialog takes the type of the window it is for: being a window of its own it would keep the
// desktop's, too small for the back row when the explorer's is enlarged. It is given at least
// `wanted` (in average letters and lines of that type) where the screen has the room, and never
// more than the screen's.
void takeType(QWidget* dialog, const QWidget* parent, QSize wanted = {}) {
    if (enlarged(parent))
        dialog->setFont(parent->window()->font());
    const QFontMetrics metrics(dialog->font());
    QSize size = dialog->sizeHint().expandedTo(
        QSize(wanted.width() * metrics.averageCharWidth(), wanted.height() * metrics.height()));
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        size = size.boundedTo(screen->availableGeometry().size() * 0.95);
    dialog->resize(size);
}

QString defaultChooser(QWidget* parent, const QString& caption, const QString& suggested,
                       const QString& filter) {
    QFileDialog dialog(parent, caption, suggested, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The desktop's own dialog keeps the desktop's type: with the type enlarged, Qt's, which
    // takes it.
    if (enlarged(parent)) {
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // Its list's columns keep their desktop widths unless told: the size, kind and date
        // are as wide as they need, the name takes the rest.
        if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
            QHeaderView* header = details->header();
            header->setSectionResizeMode(QHeaderView::ResizeToContents);
            header->setSectionResizeMode(0, QHeaderView::Stretch);
        }
    }
    takeType(&dialog, parent, {70, 24});
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

SaveFileChooser& chooser() {
    static SaveFileChooser current = defaultChooser;
    return current;
}

bool askOptions(QWidget* parent, SaveOptions& options) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QObject::tr("Save Map As"));
    auto* form = new QFormLayout(&dialog);
    auto* format = new QComboBox(&dialog);
    format->addItems(
        {QObject::tr("PNG picture"), QObject::tr("SVG drawing"), QObject::tr("Animated GIF")});
    format->setCurrentIndex(int(options.format));
    form->addRow(QObject::tr("&Format:"), format);
    auto spin = [&](int low, int high, int value, const QString& suffix) {
        auto* box = new QSpinBox(&dialog);
        box->setRange(low, high);
        box->setValue(value);
        box->setSuffix(suffix);
        return box;
    };
    const QString px = QObject::tr(" px"), ma = QObject::tr(" Ma");
    // Sizes past the limits can be typed, and are refused in words, not cut short unseen.
    auto* width = spin(1, 99999, options.width, px);
    auto* height = spin(1, 99999, options.height, px);
    width->setObjectName("saveWidth");
    height->setObjectName("saveHeight");
    auto* from = spin(0, options.oldest, options.from, ma);
    auto* to = spin(0, options.oldest, options.to, ma);
    form->addRow(QObject::tr("&Width:"), width);
    form->addRow(QObject::tr("&Height:"), height);
    // The map's own proportions are kept unless asked otherwise: a map stretched out of them
    // shows a wrong shape of the Earth.
    auto* keep = new QCheckBox(QObject::tr("&Keep the map's proportions"), &dialog);
    keep->setObjectName("keepProportions");
    keep->setChecked(true);
    form->addRow(keep);
    const double aspect = options.height > 0 ? double(options.width) / options.height : 1.0;
    auto follow = [=](QSpinBox* changed, QSpinBox* other, double factor) {
        QObject::connect(changed, &QSpinBox::valueChanged, other, [=](int value) {
            if (!keep->isChecked())
                return;
            const QSignalBlocker blocker(other);
            other->setValue(std::max(1, int(std::lround(value * factor))));
        });
    };
    follow(width, height, 1 / aspect);
    follow(height, width, aspect);
    form->addRow(QObject::tr("F&rom:"), from);
    form->addRow(QObject::tr("&To:"), to);
    auto* problem = new QLabel(&dialog);
    problem->setObjectName("saveProblem");
    problem->setWordWrap(true);
    problem->hide();
    form->addRow(problem);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        SaveOptions asked = options;
        asked.format = SaveOptions::Format(format->currentIndex());
        asked.width = width->value();
        asked.height = height->value();
        asked.from = from->value();
        asked.to = to->value();
        const QString error = checkSaveOptions(asked);
        problem->setText(error);
        problem->setVisible(!error.isEmpty());
        if (error.isEmpty())
            dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto enable = [=] {
        const bool gif = format->currentIndex() == int(SaveOptions::Format::Gif);
        from->setEnabled(gif);
        to->setEnabled(gif);
    };
    QObject::connect(format, &QComboBox::currentIndexChanged, &dialog, enable);
    enable();
    takeType(&dialog, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    options.format = SaveOptions::Format(format->currentIndex());
    options.width = width->value();
    options.height = height->value();
    options.from = from->value();
    options.to = to->value();
    return true;
}

} // namespace

QString checkSaveOptions(const SaveOptions& options) {
    const QSize size(options.width, options.height);
    QString error;
    if (options.format == SaveOptions::Format::Gif) {
        exporting::GifRequest gif;
        gif.map.size = size;
        gif.from = options.from;
        gif.to = options.to;
        error = exporting::checkGif(gif);
    } else {
        error = exporting::checkSize(size);
    }
    return error.isEmpty() ? error : error.at(0).toUpper() + error.mid(1) + QLatin1Char('.');
}

namespace {

SaveOptionsDialog& optionsDialog() {
    static SaveOptionsDialog current = askOptions;
    return current;
}

void complain(QWidget* parent, const QString& error) {
    QMessageBox box(QMessageBox::Warning, QObject::tr("Save Map"), error, QMessageBox::Ok, parent);
    takeType(&box, parent);
    box.exec();
}

constexpr int kConfirmationMs = 4000;

// Runs `write` on a thread of its own while the window stays drawn and answers, with a dialog
// that shows how far it is and can cancel it (a cancelled export leaves nothing). The dialog
// shows only when the export takes more than a moment. Answers what `write` answers.
QString writeWithProgress(QWidget* window,
                          const std::function<QString(const exporting::Progress&)>& write) {
    std::atomic<int> done{0}, total{1};
    std::atomic<bool> cancel{false}, finished{false};
    QString error;
    QProgressDialog progress(QObject::tr("Saving the map\u2026"), QObject::tr("Cancel"), 0, 1,
                             window);
    progress.setWindowTitle(QObject::tr("Save Map"));
    takeType(&progress, window);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setValue(0);
    QObject::connect(&progress, &QProgressDialog::canceled, [&] { cancel = true; });
    std::thread worker([&] {
        error = write([&](int d, int t) {
            done = d;
            total = t;
            return !cancel.load();
        });
        finished = true;
    });
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (progress.wasCanceled())
            cancel = true;
        if (finished) {
            loop.quit();
            return;
        }
        progress.setMaximum(std::max(1, total.load()));
        progress.setValue(std::min(done.load(), progress.maximum() - 1));
    });
    poll.start(50);
    if (!finished)
        loop.exec();
    worker.join();
    progress.close();
    return error;
}

QString fileStem(double age) {
    const long rounded = std::lround(age);
    return rounded <= 0 ? QStringLiteral("present-day") : QStringLiteral("map-%1-ma").arg(rounded);
}

} // namespace

SaveFileChooser setSaveFileChooser(SaveFileChooser next) {
    SaveFileChooser previous = chooser();
    chooser() = next ? std::move(next) : SaveFileChooser(defaultChooser);
    return previous;
}

SaveOptionsDialog setSaveOptionsDialog(SaveOptionsDialog next) {
    SaveOptionsDialog previous = optionsDialog();
    optionsDialog() = next ? std::move(next) : SaveOptionsDialog(askOptions);
    return previous;
}

void saveExplorerMap(ExplorerWindow* window) {
    MapView* map = window->mapView();
    if (!map || !map->renderer().model()) {
        complain(window,
                 QObject::tr("There is no map to save: the plate model could not be read."));
        return;
    }
    SaveOptions options;
    options.width = std::min(map->width(), exporting::kMaxWidth);
    options.height = std::min(map->height(), exporting::kMaxHeight);
    options.oldest = int(std::lround(window->modelInfo().span));
    options.from = int(std::lround(window->age()));
    if (options.from == 0)
        options.from = 225;
    // A GIF of the stretch played, where one is chosen.
    if (const std::optional<Playback::Range> range = window->playback().range()) {
        options.from = int(std::lround(range->older));
        options.to = int(std::lround(range->younger));
        if (window->playback().direction() == Playback::Direction::Backwards)
            std::swap(options.from, options.to);
    }
    if (!optionsDialog()(window, options))
        return;

    static const char* const suffixes[] = {"png", "svg", "gif"};
    static const char* const filters[] = {QT_TRANSLATE_NOOP("QObject", "PNG pictures (*.png)"),
                                          QT_TRANSLATE_NOOP("QObject", "SVG drawings (*.svg)"),
                                          QT_TRANSLATE_NOOP("QObject", "Animated GIFs (*.gif)")};
    const int kind = int(options.format);
    const QString suggested =
        fileStem(options.format == SaveOptions::Format::Gif ? options.from : window->age()) +
        QLatin1Char('.') + QLatin1String(suffixes[kind]);
    QString path =
        chooser()(window, QObject::tr("Save Map As"), suggested, QObject::tr(filters[kind]));
    if (path.isEmpty())
        return;
    if (exporting::formatFor(path) != exporting::Format(kind))
        path += QLatin1Char('.') + QLatin1String(suffixes[kind]);

    exporting::MapRequest request;
    request.model = map->renderer().model();
    request.info = &window->modelInfo();
    request.compare = map->compareModel();
    request.compareInfo = window->compareInfo();
    request.boundaries = map->boundaries();
    request.age = window->age();
    request.view = map->viewpoint();
    request.size = QSize(options.width, options.height);
    // The pins and tracks on the map go with it; the selection does not.
    request.pins = map->pins();
    request.pinOptions = map->pinOptions();
    request.pinOptions.selected = -1;
    // Today's coasts, the latitudes and the key, as shown.
    request.overlays = map->overlays();
    // The age lettered on the map where the window is asked to show it there.
    request.ageOnMap = window->ageOnMapAction() && window->ageOnMapAction()->isChecked();
    exporting::GifRequest gif;
    gif.map = request;
    gif.from = options.from;
    gif.to = options.to;
    if (const QString problem = checkSaveOptions(options); !problem.isEmpty()) {
        complain(window, problem);
        return;
    }
    const QString error = writeWithProgress(window, [=](const exporting::Progress& progress) {
        switch (options.format) {
        case SaveOptions::Format::Png:
            return exporting::writePng(path, request, progress);
        case SaveOptions::Format::Svg:
            return exporting::writeSvg(path, request, progress);
        case SaveOptions::Format::Gif:
            return exporting::writeGif(path, gif, progress);
        }
        return QString();
    });
    if (error == exporting::cancelledMessage())
        window->statusBar()->showMessage(QObject::tr("Saving cancelled"), kConfirmationMs);
    else if (!error.isEmpty())
        complain(window, error.at(0).toUpper() + error.mid(1) + QLatin1Char('.'));
    else
        window->statusBar()->showMessage(QObject::tr("Saved %1").arg(QFileInfo(path).fileName()),
                                         kConfirmationMs);
}

void copyExplorerMap(ExplorerWindow* window) {
    MapView* map = window->mapView();
    if (!map || !map->renderer().model())
        return;
    // The map as it is on the screen, not laid out again for a file: the same view, names and
    // pins in the same places, at the same size (the selection is the window's, not the map's).
    QImage shown = map->shownImage();
    shown.setDevicePixelRatio(1);
    QApplication::clipboard()->setImage(shown.convertToFormat(QImage::Format_RGB32));
    window->statusBar()->showMessage(QObject::tr("Copied the map"), kConfirmationMs);
}

void addFileMenu(ExplorerWindow* window) {
    auto* menu = window->menuBar()->addMenu(QObject::tr("&File"));
    auto* save = menu->addAction(QObject::tr("&Save Map As…"));
    save->setShortcuts({QKeySequence::Save, QKeySequence::SaveAs});
    QObject::connect(save, &QAction::triggered, window, [window] { saveExplorerMap(window); });
    auto* copy = menu->addAction(QObject::tr("&Copy Map"));
    copy->setShortcut(QKeySequence::Copy);
    QObject::connect(copy, &QAction::triggered, window, [window] { copyExplorerMap(window); });
    menu->addSeparator();
    auto* close = menu->addAction(QObject::tr("C&lose"));
    close->setShortcut(QKeySequence::Close);
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
    auto* quit = menu->addAction(QObject::tr("&Quit"));
    // Ctrl+Q whatever the desktop: some platforms have no standard key for quitting.
    quit->setShortcut(Qt::CTRL | Qt::Key_Q);
    quit->setMenuRole(QAction::QuitRole);
    // Every window is asked to close, the main window too, and the program ends with them.
    QObject::connect(quit, &QAction::triggered, window, [] { QApplication::closeAllWindows(); });
    for (QAction* action : {save, copy, close, quit})
        window->addAction(action);
}

QImage pictureShown(QWidget* picture) {
    QImage image = picture->grab().toImage();
    const QSize natural = picture->size();
    if (image.size() != natural)
        image = image.scaled(natural, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(1);
    return image.convertToFormat(QImage::Format_RGB32);
}

void addPictureActions(QWidget* picture) {
    auto* save = new QAction(QObject::tr("Save map as…"), picture);
    QObject::connect(save, &QAction::triggered, picture, [picture] {
        const QString path =
            chooser()(picture->window(), QObject::tr("Save Map As"), QStringLiteral("map.png"),
                      QObject::tr("PNG pictures (*.png)"));
        if (path.isEmpty())
            return;
        const QString target = exporting::formatFor(path) == exporting::Format::Png
                                   ? path
                                   : path + QStringLiteral(".png");
        const QString error =
            exporting::writePng(target, pictureShown(picture), picture->accessibleName());
        if (!error.isEmpty())
            complain(picture->window(), error.at(0).toUpper() + error.mid(1) + QLatin1Char('.'));
    });
    auto* copy = new QAction(QObject::tr("Copy map"), picture);
    QObject::connect(copy, &QAction::triggered, picture,
                     [picture] { QApplication::clipboard()->setImage(pictureShown(picture)); });
    picture->addAction(save);
    picture->addAction(copy);
}

} // namespace explorer
