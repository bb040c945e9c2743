#include "explorer/SaveMap.h"

#include "explorer/ExplorerWindow.h"
#include "explorer/MapView.h"
#include "exporting/MapExport.h"
#include "map/GeologicTime.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QImage>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QSpinBox>

#include <cmath>

namespace explorer {

namespace {

QString defaultChooser(QWidget* parent, const QString& caption, const QString& suggested,
                       const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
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
    auto* width = spin(1, exporting::kMaxWidth, options.width, px);
    auto* height = spin(1, exporting::kMaxHeight, options.height, px);
    auto* from = spin(0, int(map::oldestAge), options.from, ma);
    auto* to = spin(0, int(map::oldestAge), options.to, ma);
    form->addRow(QObject::tr("&Width:"), width);
    form->addRow(QObject::tr("&Height:"), height);
    form->addRow(QObject::tr("F&rom:"), from);
    form->addRow(QObject::tr("&To:"), to);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto enable = [=] {
        const bool gif = format->currentIndex() == int(SaveOptions::Format::Gif);
        from->setEnabled(gif);
        to->setEnabled(gif);
    };
    QObject::connect(format, &QComboBox::currentIndexChanged, &dialog, enable);
    enable();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    options.format = SaveOptions::Format(format->currentIndex());
    options.width = width->value();
    options.height = height->value();
    options.from = from->value();
    options.to = to->value();
    return true;
}

SaveOptionsDialog& optionsDialog() {
    static SaveOptionsDialog current = askOptions;
    return current;
}

void complain(QWidget* parent, const QString& error) {
    QMessageBox::warning(parent, QObject::tr("Save Map"), error);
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
    options.from = int(std::lround(window->age()));
    if (options.from == 0)
        options.from = 225;
    if (!optionsDialog()(window, options))
        return;

    static const char* const suffixes[] = {"png", "svg", "gif"};
    static const char* const filters[] = {"PNG pictures (*.png)", "SVG drawings (*.svg)",
                                          "Animated GIFs (*.gif)"};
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
    request.age = window->age();
    request.view = map->viewpoint();
    request.size = QSize(options.width, options.height);
    // The pins and tracks on the map go with it; the selection does not.
    request.pins = map->pins();
    request.pinOptions = map->pinOptions();
    request.pinOptions.selected = -1;
    exporting::GifRequest gif;
    gif.map = request;
    gif.from = options.from;
    gif.to = options.to;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    switch (options.format) {
    case SaveOptions::Format::Png:
        error = exporting::writePng(path, request);
        break;
    case SaveOptions::Format::Svg:
        error = exporting::writeSvg(path, request);
        break;
    case SaveOptions::Format::Gif:
        error = exporting::writeGif(path, gif);
        break;
    }
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty())
        complain(window, error.at(0).toUpper() + error.mid(1) + QLatin1Char('.'));
}

void copyExplorerMap(ExplorerWindow* window) {
    MapView* map = window->mapView();
    if (!map || !map->renderer().model())
        return;
    exporting::MapRequest request;
    request.model = map->renderer().model();
    request.age = window->age();
    request.view = map->viewpoint();
    request.size = map->size().boundedTo(QSize(exporting::kMaxWidth, exporting::kMaxHeight));
    request.pins = map->pins();
    request.pinOptions = map->pinOptions();
    request.pinOptions.selected = -1;
    QApplication::clipboard()->setImage(exporting::mapImage(request));
}

void addFileMenu(ExplorerWindow* window) {
    auto* menu = window->menuBar()->addMenu(QObject::tr("&File"));
    auto* save = menu->addAction(QObject::tr("&Save Map As…"));
    save->setShortcut(QKeySequence::SaveAs);
    QObject::connect(save, &QAction::triggered, window, [window] { saveExplorerMap(window); });
    auto* copy = menu->addAction(QObject::tr("&Copy Map"));
    copy->setShortcut(QKeySequence::Copy);
    QObject::connect(copy, &QAction::triggered, window, [window] { copyExplorerMap(window); });
    window->addAction(save);
    window->addAction(copy);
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
