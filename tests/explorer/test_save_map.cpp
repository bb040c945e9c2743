// Saving and copying the map from the windows: the explorer's File menu and the main window's
// map pictures, with the file dialog and the options dialog stood in for.
#include "Unit1.h"
#include "explorer/Attach.h"
#include "explorer/ExplorerWindow.h"
#include "explorer/MapView.h"
#include "explorer/SaveMap.h"
#include "exporting/MapExport.h"
#include "places/pin.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QImageReader>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <memory>

using namespace explorer;

namespace {

// Stands in for both dialogs while it lives: answers `path` and the options given.
class Answers {
public:
    Answers(QString path, SaveOptions options) {
        chooser_ = setSaveFileChooser(
            [path](QWidget*, const QString&, const QString&, const QString&) { return path; });
        dialog_ = setSaveOptionsDialog([options](QWidget*, SaveOptions& asked) {
            const int width = asked.width, height = asked.height;
            asked = options;
            if (asked.width == 0) { // the map's own size, as offered
                asked.width = width;
                asked.height = height;
            }
            return true;
        });
    }
    ~Answers() {
        setSaveFileChooser(chooser_);
        setSaveOptionsDialog(dialog_);
    }

private:
    SaveFileChooser chooser_;
    SaveOptionsDialog dialog_;
};

// The share of the pixels of two pictures of one size that differ. A map drawn again may letter
// a name a pixel apart while it keeps its place from frame to frame; a map laid out again for a
// file differs all over.
double differingShare(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size())
        return 1;
    qint64 differing = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column)
            differing += x.pixel(column, row) != y.pixel(column, row);
    return double(differing) / (qint64(x.width()) * x.height());
}

QAction* actionNamed(QWidget* widget, const QString& text) {
    for (QAction* action : widget->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Closes the next message box shown and answers its text through `said`. Looked for until one
// shows: the export runs an event loop of its own before any box is shown.
void closeNextMessageBox(QString& said) {
    auto* look = new QTimer(qApp);
    QObject::connect(look, &QTimer::timeout, [&said, look] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                said = box->text();
                box->reject();
                look->deleteLater();
                look->stop();
            }
        }
    });
    look->start(10);
}

class SavingTheExplorersMap : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<ExplorerWindow>();
        window->resize(700, 600);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->playback().setAge(200);
    }
    std::unique_ptr<ExplorerWindow> window;
    QTemporaryDir dir;
};

} // namespace

TEST_F(SavingTheExplorersMap, CopyMapPutsTheMapAsShownOnTheClipboard) {
    QAction* copy = actionNamed(window.get(), QStringLiteral("&Copy Map"));
    ASSERT_NE(copy, nullptr);
    // Turned and played, as a teacher would before copying: the copy is not laid out again.
    window->centreBox()->setValue(100);
    window->playback().setAge(150);
    QApplication::processEvents();
    QApplication::clipboard()->clear();
    copy->trigger();
    const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copied.size(), window->mapView()->size());
    EXPECT_LT(differingShare(copied, window->mapView()->grab().toImage()), 0.01);
    // A file of the same size is laid out again, with its captions: far from the same.
    exporting::MapRequest request;
    request.model = window->mapView()->renderer().model();
    request.age = window->age();
    request.view = window->mapView()->viewpoint();
    request.size = window->mapView()->size();
    EXPECT_GT(differingShare(copied, exporting::mapImage(request)), 0.05);
}

// The width and height asked for keep the map's proportions unless that is unticked.
TEST_F(SavingTheExplorersMap, TheSizeKeepsTheMapsProportions) {
    const QSize own = window->mapView()->size();
    bool seen = false;
    auto* look = new QTimer(qApp);
    QObject::connect(look, &QTimer::timeout, [&, look] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        look->stop();
        look->deleteLater();
        seen = true;
        auto* width = dialog->findChild<QSpinBox*>("saveWidth");
        auto* height = dialog->findChild<QSpinBox*>("saveHeight");
        auto* keep = dialog->findChild<QCheckBox*>("keepProportions");
        if (!width || !height || !keep) {
            ADD_FAILURE() << "the size boxes and the proportions box";
            dialog->reject();
            return;
        }
        EXPECT_TRUE(keep->isChecked());
        EXPECT_EQ(width->value(), own.width());
        EXPECT_EQ(height->value(), own.height());
        width->setValue(own.width() * 2);
        EXPECT_EQ(height->value(), own.height() * 2);
        height->setValue(own.height());
        EXPECT_EQ(width->value(), own.width());
        keep->setChecked(false);
        width->setValue(1000);
        EXPECT_EQ(height->value(), own.height());
        dialog->reject();
    });
    look->start(10);
    saveExplorerMap(window.get());
    EXPECT_TRUE(seen);
}

// Nothing in a dialog is squeezed below the least it needs, nor lies outside it, and the dialog
// fits the screen. Buttons of an icon alone keep the icon's size whatever the type.
void expectRoomFor(QWidget* dialog) {
    const QSize screen = dialog->screen()->availableGeometry().size();
    EXPECT_LE(dialog->width(), screen.width());
    EXPECT_LE(dialog->height(), screen.height());
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(dialog) || child->isWindow() || child->parentWidget() != dialog)
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(child);
            button && button->text().isEmpty())
            continue;
        SCOPED_TRACE(child->metaObject()->className() + (" " + child->objectName().toStdString()));
        EXPECT_TRUE(dialog->rect().contains(child->geometry()));
        const QSize least = child->minimumSizeHint();
        EXPECT_GE(child->width(), least.width());
        EXPECT_GE(child->height(), least.height());
    }
}

// With the type enlarged for a class, the Save Map As dialog and the file dialog it opens are
// lettered as large as the window, their columns as wide as their words; at the desktop's
// type they keep the desktop's.
TEST_F(SavingTheExplorersMap, TheDialogsTakeTheWindowsType) {
    window->resize(1280, 800);
    for (const int scale : {200, 100}) {
        SCOPED_TRACE(scale);
        window->setTextScale(scale);
        const QFont type = window->font();
        EXPECT_EQ(type.pointSizeF() > QApplication::font().pointSizeF(), scale > 100);
        bool optionsSeen = false, filesSeen = false;
        auto* look = new QTimer(qApp);
        QObject::connect(look, &QTimer::timeout, [&, look] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            EXPECT_EQ(dialog->font().pointSizeF(), type.pointSizeF());
            if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
                filesSeen = true;
                look->stop();
                look->deleteLater();
                EXPECT_TRUE(files->testOption(QFileDialog::DontUseNativeDialog) || scale == 100);
                auto* details = files->findChild<QTreeView*>(QStringLiteral("treeView"));
                if (scale > 100 && details) {
                    QApplication::processEvents();
                    const QHeaderView* header = details->header();
                    for (int i = 1; i < header->count(); ++i) {
                        if (!header->isSectionHidden(i)) {
                            EXPECT_GE(header->sectionSize(i), header->sectionSizeHint(i)) << i;
                        }
                    }
                }
                expectRoomFor(files);
                files->reject();
                return;
            }
            if (optionsSeen)
                return;
            optionsSeen = true;
            expectRoomFor(dialog);
            auto* ok = dialog->findChild<QDialogButtonBox*>();
            ASSERT_NE(ok, nullptr);
            ok->button(QDialogButtonBox::Ok)->click();
        });
        look->start(10);
        saveExplorerMap(window.get());
        EXPECT_TRUE(optionsSeen);
        EXPECT_TRUE(filesSeen);
    }
}

TEST_F(SavingTheExplorersMap, SaveMapAsWritesEachFormatWithTheExtensionAdded) {
    QAction* save = actionNamed(window.get(), QString::fromUtf8("&Save Map As…"));
    ASSERT_NE(save, nullptr);
    {
        // The map's own size unless another is typed; the extension follows the format.
        Answers answers(dir.filePath("own"), {SaveOptions::Format::Png, 0, 0, 0, 0});
        save->trigger();
        EXPECT_EQ(QImageReader(dir.filePath("own.png")).size(), window->mapView()->size());
    }
    {
        Answers answers(dir.filePath("big.png"), {SaveOptions::Format::Png, 1600, 1300, 0, 0});
        save->trigger();
        QImageReader reader(dir.filePath("big.png"));
        EXPECT_EQ(reader.size(), QSize(1600, 1300));
        EXPECT_TRUE(reader.text("Title").startsWith(QStringLiteral("Jurassic, 200")));
    }
    {
        Answers answers(dir.filePath("map.svg"), {SaveOptions::Format::Svg, 400, 300, 0, 0});
        save->trigger();
        QFile svg(dir.filePath("map.svg"));
        ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
        EXPECT_TRUE(svg.readAll().contains("<title>Jurassic, 200 million years ago</title>"));
    }
    {
        Answers answers(dir.filePath("span.gif"), {SaveOptions::Format::Gif, 120, 100, 3, 0});
        save->trigger();
        QFile gif(dir.filePath("span.gif"));
        ASSERT_TRUE(gif.open(QIODevice::ReadOnly));
        EXPECT_TRUE(gif.read(6) == "GIF89a");
    }
}

TEST_F(SavingTheExplorersMap, AFileThatCannotBeWrittenIsSaidInAMessageBox) {
    Answers answers(dir.filePath("no/such/folder/map.png"),
                    {SaveOptions::Format::Png, 100, 80, 0, 0});
    QString said;
    closeNextMessageBox(said);
    saveExplorerMap(window.get());
    EXPECT_TRUE(said.contains(QStringLiteral("cannot write"), Qt::CaseInsensitive))
        << said.toStdString();
    EXPECT_TRUE(window->isVisible());
}

namespace {

class MainWindowsMapPictures : public ::testing::Test {
protected:
    void SetUp() override {
        SlideShowOn = false;
        SlideNumber = 0;
        vcl::Application->CreateForm(Form1);
        attachTo(Form1->Peer(), {Form1->ImagePresent->Peer(), Form1->ImageCretaceous->Peer(),
                                 Form1->ImageJurassic->Peer(), Form1->ImageTriassic->Peer(),
                                 Form1->ImagePermian->Peer()});
        Form1->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1->Peer()));
    }
    void TearDown() override {
        delete Form1;
        Form1 = nullptr;
        SlideShowOn = false;
        SlideNumber = 0;
    }
};

} // namespace

TEST_F(MainWindowsMapPictures, SaveAndCopyThePictureShownAtItsNaturalSize) {
    Form1->ButtonTriassic->Click();
    QWidget* picture = Form1->ImageTriassic->Peer();
    ASSERT_TRUE(picture->isVisible());
    QTemporaryDir dir;
    Answers answers(dir.filePath("triassic"), {});
    QAction* save = actionNamed(picture, QString::fromUtf8("Save map as…"));
    QAction* copy = actionNamed(picture, QStringLiteral("Copy map"));
    ASSERT_NE(save, nullptr);
    ASSERT_NE(copy, nullptr);

    save->trigger();
    const QImage saved(dir.filePath("triassic.png"));
    EXPECT_EQ(saved.size(), QSize(309, 250));
    copy->trigger();
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(309, 250));
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
              saved.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), pictureShown(picture));
}

TEST_F(SavingTheExplorersMap, EachSaveAndCopyIsConfirmedInTheStatusBar) {
    {
        Answers answers(dir.filePath("said.png"), {SaveOptions::Format::Png, 200, 160, 0, 0});
        actionNamed(window.get(), QString::fromUtf8("&Save Map As…"))->trigger();
    }
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Saved said.png"));
    actionNamed(window.get(), QStringLiteral("&Copy Map"))->trigger();
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Copied the map"));
}

TEST_F(SavingTheExplorersMap, ALongExportCanBeCancelledAndLeavesNothing) {
    // Four hundred frames take far longer than the moment before the progress dialog shows.
    Answers answers(dir.filePath("long.gif"), {SaveOptions::Format::Gif, 600, 480, 410, 0});
    bool sawProgress = false;
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        for (QProgressDialog* dialog : window->findChildren<QProgressDialog*>())
            if (dialog->isVisible()) {
                sawProgress = true;
                dialog->cancel();
            }
    });
    cancel.start(100);
    actionNamed(window.get(), QString::fromUtf8("&Save Map As…"))->trigger();
    cancel.stop();
    EXPECT_TRUE(sawProgress) << "the window went on answering while the map was written";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList());
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Saving cancelled"));
}

TEST(SaveOptions, SizesPastTheLimitsAreRefusedInWords) {
    using Format = SaveOptions::Format;
    struct Row {
        SaveOptions options;
        const char* says; // empty when it can be saved
    };
    const Row rows[] = {
        {{Format::Png, 1236, 1000, 0, 0}, ""},
        {{Format::Png, 9000, 1000, 0, 0}, "at most 8000 pixels wide"},
        {{Format::Svg, 100, 8001, 0, 0}, "at most 8000 pixels high"},
        {{Format::Gif, 2000, 1618, 225, 0}, ""},
        {{Format::Gif, 2001, 500, 225, 0}, "at most 2000 x 2000"},
        {{Format::Gif, 300, 250, 5, 5}, "two different ages"},
    };
    for (const Row& row : rows) {
        const QString said = checkSaveOptions(row.options);
        if (*row.says == '\0') {
            EXPECT_EQ(said, QString()) << row.options.width;
        } else {
            EXPECT_TRUE(said.contains(QLatin1String(row.says))) << said.toStdString();
            EXPECT_TRUE(said.at(0).isUpper() && said.endsWith(u'.')) << said.toStdString();
        }
    }
}

TEST_F(SavingTheExplorersMap, TheFileMenuSavesCopiesClosesAndQuits) {
    const std::pair<const char*, QKeySequence> entries[] = {
        {"&Save Map As…", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"&Copy Map", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"C&lose", QKeySequence(QKeySequence::Close)},
        {"&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    for (const auto& [text, key] : entries) {
        QAction* action = actionNamed(window.get(), QString::fromUtf8(text));
        ASSERT_NE(action, nullptr) << text;
        EXPECT_EQ(action->shortcut(), key) << text;
    }
}

TEST_F(SavingTheExplorersMap, SaveAndCopyKeepThePinsAndTracksShownAndLeaveOutTheSelection) {
    MapView* map = window->mapView();
    const drift::Model& model = *map->renderer().model();
    QAction* save = actionNamed(window.get(), QString::fromUtf8("&Save Map As…"));
    QAction* copy = actionNamed(window.get(), QStringLiteral("&Copy Map"));
    ASSERT_TRUE(save && copy);
    const auto saveAll = [&](const QString& stem) {
        for (const auto& [format, suffix] : {std::pair{SaveOptions::Format::Png, ".png"},
                                             std::pair{SaveOptions::Format::Svg, ".svg"},
                                             std::pair{SaveOptions::Format::Gif, ".gif"}}) {
            Answers answers(dir.filePath(stem + suffix), {format, 0, 0, 202, 200});
            save->trigger();
        }
        QApplication::clipboard()->clear();
        copy->trigger();
        return QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    };
    const auto bytes = [&](const QString& name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QImage bare = saveAll("bare");

    map->addPin(places::Pin::at(model, {-0.13, 51.51}, QStringLiteral("London")));
    map->addPin(places::Pin::at(model, {2.35, 48.86}, QStringLiteral("Paris")));
    map->addPin(places::Pin::at(model, {13.4, 52.52}, QStringLiteral("Berlin")));
    map->setTrackShown(0, true);
    map->setTrackShown(2, true);
    map->setSelectedPin(1);
    const QImage pinned = saveAll("pinned");

    for (const char* suffix : {".png", ".svg", ".gif"}) {
        SCOPED_TRACE(suffix);
        ASSERT_FALSE(bytes(QStringLiteral("pinned") + suffix).isEmpty());
        EXPECT_NE(bytes(QStringLiteral("bare") + suffix), bytes(QStringLiteral("pinned") + suffix))
            << "the pins and tracks on the map are in the file";
    }
    EXPECT_NE(bare, pinned) << "and on the clipboard";
    // The copy is the map as the screen shows it, but for the selection's ring.
    map->setSelectedPin(-1);
    EXPECT_LT(differingShare(pinned, map->grab().toImage()), 0.01);
    map->setSelectedPin(1);

    // The file is what an export of the same map, pins and tracks draws, without the selection.
    exporting::MapRequest request;
    request.model = &model;
    request.age = window->age();
    request.view = map->viewpoint();
    request.size = map->size();
    request.pins = map->pins();
    request.pinOptions.tracks = {true, false, true};
    EXPECT_EQ(QImage(dir.filePath("pinned.png")).convertToFormat(QImage::Format_RGB32),
              exporting::mapImage(request));
}
