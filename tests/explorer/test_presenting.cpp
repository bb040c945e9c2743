// The explorer in front of a class: full screen, big type, the age on the map, and what is
// remembered from one opening to the next.
#include "explorer/ExplorerWindow.h"
#include "explorer/MapView.h"
#include "explorer/PinModel.h"
#include "explorer/PlacesPanel.h"
#include "explorer/TimeBar.h"

#include "map/AgeCaption.h"
#include "map/Events.h"
#include "places/place.h"

#include "../support/LoopWatchdog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace explorer;

namespace {

QSettings kept() {
    return QSettings(QStringLiteral("Pangeo"), QStringLiteral("Pangeo"));
}

void forgetSettings() {
    QSettings settings = kept();
    settings.clear();
    settings.sync();
}

// Answers the next message box with `button`.
void answerNextBox(QMessageBox::StandardButton button, bool* asked) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, button, asked] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            *asked = true;
            EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()),
                      box->button(QMessageBox::No))
                << "No by default";
            box->button(button)->click();
        }
    });
    timer->start(10);
}

class Presenting : public ::testing::Test {
protected:
    void SetUp() override {
        forgetSettings();
        window = std::make_unique<ExplorerWindow>();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override { forgetSettings(); }
    template <class T> T* child(const char* name) const {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void press(int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(window->windowHandle(), Qt::Key(key), modifiers);
        QApplication::processEvents();
    }

    testsupport::LoopWatchdog watchdog;
    std::unique_ptr<ExplorerWindow> window;
};

} // namespace

TEST_F(Presenting, F11ShowsTheMapTheTimeBarAndTheStripOnlyAndEscLeaves) {
    auto* strip = child<QWidget>("controlStrip");
    auto* timeBar = child<TimeBar>("timeBar");
    auto* message = child<QLabel>("stripMessage");
    EXPECT_FALSE(window->fullScreen());
    EXPECT_FALSE(message->isVisible());

    press(Qt::Key_F11);
    EXPECT_TRUE(window->fullScreen());
    EXPECT_TRUE(window->windowState().testFlag(Qt::WindowFullScreen));
    EXPECT_TRUE(window->fullScreenAction()->isChecked());
    EXPECT_FALSE(window->menuBar()->isVisible());
    EXPECT_FALSE(window->statusBar()->isVisible());
    for (const char* gone : {"ageSlider", "ageLabel", "modelLabel", "presetStrip"})
        EXPECT_FALSE(child<QWidget>(gone)->isVisible()) << gone;
    EXPECT_TRUE(window->mapView()->isVisible());
    EXPECT_TRUE(timeBar->isVisible());
    EXPECT_TRUE(strip->isVisible());
    // The status bar's line is still read, in the strip.
    EXPECT_TRUE(message->isVisible());
    window->statusBar()->showMessage(QStringLiteral("a line for the class"));
    EXPECT_EQ(message->text(), "a line for the class");
    // A line wider than the strip ends in an ellipsis within it, whole in its tooltip.
    const QString longLine = QStringLiteral("a long line ").repeated(60) + QStringLiteral("end");
    window->statusBar()->showMessage(longLine);
    EXPECT_TRUE(message->text().endsWith(QChar(0x2026))) << message->text().toStdString();
    EXPECT_LE(message->fontMetrics().horizontalAdvance(message->text()), message->width());
    EXPECT_EQ(message->toolTip(), longLine);
    // The keyboard still works the map, the focus in the window.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(QApplication::focusWidget()->isVisible());
    press(Qt::Key_3);
    EXPECT_EQ(window->age(), 135);

    // F9 hides and shows the Places panel, in full screen as out of it.
    ASSERT_TRUE(window->placesPanel()->isVisible());
    press(Qt::Key_F9);
    EXPECT_FALSE(window->placesPanel()->isVisible());
    EXPECT_FALSE(window->placesAction()->isChecked());
    press(Qt::Key_F9);
    EXPECT_TRUE(window->placesPanel()->isVisible());

    press(Qt::Key_Escape);
    EXPECT_FALSE(window->fullScreen());
    EXPECT_FALSE(window->windowState().testFlag(Qt::WindowFullScreen));
    EXPECT_FALSE(window->fullScreenAction()->isChecked());
    EXPECT_TRUE(window->menuBar()->isVisible());
    EXPECT_TRUE(window->statusBar()->isVisible());
    EXPECT_TRUE(child<QWidget>("presetStrip")->isVisible());
    EXPECT_FALSE(message->isVisible());

    // Esc out of full screen does nothing to it; the menu item goes both ways.
    press(Qt::Key_Escape);
    EXPECT_FALSE(window->fullScreen());
    window->fullScreenAction()->trigger();
    EXPECT_TRUE(window->fullScreen());
    window->fullScreenAction()->trigger();
    EXPECT_FALSE(window->fullScreen());
    press(Qt::Key_F9);
    EXPECT_FALSE(window->placesPanel()->isVisible());
}

// F10 in full screen lends the hidden menu bar, opened at its first menu, for as long as the menus
// are used; the keys go along it, and Esc closes the menu, then the bar, not full screen.
TEST_F(Presenting, F10InFullScreenShowsTheMenuBarWhileItsMenusAreUsed) {
    QMenuBar* bar = window->menuBar();
    const auto key = [](int k) {
        QWidget* to = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                        : QApplication::focusWidget();
        ASSERT_NE(to, nullptr);
        QTest::keyClick(to, Qt::Key(k));
        QApplication::processEvents();
        QApplication::processEvents();
    };
    const auto openMenu = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    press(Qt::Key_F11);
    ASSERT_TRUE(window->fullScreen());
    ASSERT_FALSE(bar->isVisible());
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);

    press(Qt::Key_F10);
    EXPECT_TRUE(bar->isVisible());
    ASSERT_NE(openMenu(), nullptr);
    EXPECT_EQ(openMenu(), bar->actions().constFirst()->menu());
    key(Qt::Key_Right);
    ASSERT_NE(openMenu(), nullptr);
    EXPECT_EQ(openMenu(), bar->actions().at(1)->menu()) << "the arrows go along the bar";
    EXPECT_TRUE(bar->isVisible());
    key(Qt::Key_Escape);
    EXPECT_EQ(openMenu(), nullptr);
    EXPECT_TRUE(bar->isVisible()) << "the bar keeps the keyboard after the menu";
    key(Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(window->fullScreen()) << "Esc left the menus, not full screen";
    EXPECT_EQ(QApplication::focusWidget(), focused) << "the keyboard goes back where it was";

    // An item chosen from a menu closes it and the bar with it.
    press(Qt::Key_F10);
    ASSERT_NE(openMenu(), nullptr);
    QAction* chosen = window->placesAction();
    ASSERT_TRUE(window->placesPanel()->isVisible());
    chosen->trigger();
    openMenu()->close();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(window->placesPanel()->isVisible());

    // Out of full screen F10 opens the bar as ever, and the bar stays.
    press(Qt::Key_F11);
    ASSERT_FALSE(window->fullScreen());
    EXPECT_TRUE(bar->isVisible());
    press(Qt::Key_F10);
    EXPECT_NE(openMenu(), nullptr);
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_NE(QApplication::focusWidget(), bar);
}

TEST_F(Presenting, TheTypeStepsBetween100And250PercentAndEverythingGrowsWithIt) {
    auto* timeBar = child<TimeBar>("timeBar");
    auto* play = child<QWidget>("playButton");
    const int barHeight = timeBar->sizeHint().height();
    const int playHeight = play->sizeHint().height();
    const double pointSize = play->font().pointSizeF();
    EXPECT_EQ(window->textScale(), 100);

    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int scale;
    };
    const Step steps[] = {
        {Qt::Key_Plus, Qt::ControlModifier, 125},
        {Qt::Key_Equal, Qt::ControlModifier, 150},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 175},
        {Qt::Key_Plus, Qt::ControlModifier, 200},
        {Qt::Key_Plus, Qt::ControlModifier, 250},
        {Qt::Key_Plus, Qt::ControlModifier, 250}, // no further
        {Qt::Key_Minus, Qt::ControlModifier, 200},
        {Qt::Key_0, Qt::ControlModifier, 100},
        {Qt::Key_Minus, Qt::ControlModifier, 100}, // no smaller
    };
    for (const Step& step : steps) {
        press(step.key, step.modifiers);
        EXPECT_EQ(window->textScale(), step.scale) << step.key;
        EXPECT_DOUBLE_EQ(window->mapView()->textScale(), step.scale / 100.0);
        EXPECT_DOUBLE_EQ(play->font().pointSizeF(), pointSize * step.scale / 100.0);
    }
    const map::Event& permian = *map::eventNamed(QStringLiteral("end-permian"));
    const QRect mark = timeBar->markRect(permian);
    const int marker = timeBar->markerSize();
    window->setTextScale(200);
    EXPECT_GT(timeBar->sizeHint().height(), barHeight * 3 / 2) << "the time bar grows";
    QApplication::processEvents();
    const QRect bigMark = timeBar->markRect(permian);
    EXPECT_GE(bigMark.height(), mark.height() * 3 / 2) << "and the events' marks";
    EXPECT_GE(bigMark.width(), mark.width() * 3 / 2);
    EXPECT_GE(timeBar->markerSize(), marker * 3 / 2) << "and the age's marker";
    EXPECT_TRUE(timeBar->rect().contains(bigMark));
    EXPECT_EQ(timeBar->eventsAt(bigMark.bottomRight() - QPoint(1, 1)).front(), &permian)
        << "a click anywhere on the larger mark takes it";
    EXPECT_GT(play->sizeHint().height(), playHeight * 4 / 3) << "and the controls";
    EXPECT_DOUBLE_EQ(window->placesPanel()->searchBox()->font().pointSizeF(), pointSize * 2);
    // Any other figure goes to the nearest step.
    window->setTextScale(1000);
    EXPECT_EQ(window->textScale(), 250);
    window->setTextScale(-5);
    EXPECT_EQ(window->textScale(), 100);
    window->setTextScale(190);
    EXPECT_EQ(window->textScale(), 200);
}

TEST_F(Presenting, TheAgeStandsOnTheMapWhilePlayingAndWhenAsked) {
    MapView* map = window->mapView();
    EXPECT_FALSE(map->ageOnMap());
    window->playback().setAge(200);
    window->playback().play();
    EXPECT_TRUE(map->ageOnMap());
    window->playback().pause();
    EXPECT_FALSE(map->ageOnMap());
    // Paused at a stop, it stays until another age is shown.
    press(Qt::Key_P, Qt::ControlModifier);
    window->playback().play();
    window->playback().advance(5); // 100 Myr on: stopped at 135 on the way
    EXPECT_EQ(window->age(), 135);
    EXPECT_FALSE(window->playback().isPlaying());
    EXPECT_TRUE(map->ageOnMap());
    press(Qt::Key_Left);
    EXPECT_FALSE(map->ageOnMap());
    press(Qt::Key_P, Qt::ControlModifier);
    window->playback().setAge(200);

    press(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(window->ageOnMapAction()->isChecked());
    EXPECT_TRUE(map->ageOnMap());
    window->setAgeOnMapLine(QStringLiteral("The end-Triassic extinction"));
    EXPECT_EQ(map->renderer().ageCaption().extraLine(), "The end-Triassic extinction");

    // Drawn, it is lettered: the age, its period and the line, clear of every name.
    map->shownImage();
    const auto& lettering = map->renderer().lettering();
    const auto caption = std::find_if(lettering.begin(), lettering.end(), [](const auto& l) {
        return l.text.startsWith(QStringLiteral("200 Ma"));
    });
    ASSERT_NE(caption, lettering.end());
    EXPECT_EQ(caption->text, "200 Ma Jurassic The end-Triassic extinction");
    for (const map::Lettering& other : lettering) {
        if (&other != &*caption && !other.mark) {
            EXPECT_FALSE(other.box.intersects(caption->box)) << other.text.toStdString();
        }
    }
}

TEST_F(Presenting, LoopRangeAndStopsAreSetFromTheWindow) {
    Playback& playback = window->playback();
    press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(playback.loops());
    EXPECT_TRUE(child<QCheckBox>("loopBox")->isChecked());
    child<QCheckBox>("loopBox")->setChecked(false);
    EXPECT_FALSE(playback.loops());
    EXPECT_FALSE(window->loopAction()->isChecked());

    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(playback.stops(), (std::vector<double>{0, 65, 135, 200, 225}));
    EXPECT_TRUE(child<QCheckBox>("stopsBox")->isChecked());
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(playback.stops().empty());

    // The boxes, either way round, and the time bar shows the stretch.
    window->fromBox()->setValue(252);
    window->toBox()->setValue(66);
    ASSERT_TRUE(playback.range());
    EXPECT_EQ(playback.range()->older, 252);
    EXPECT_EQ(playback.range()->younger, 66);
    auto* timeBar = child<TimeBar>("timeBar");
    ASSERT_TRUE(timeBar->range());
    EXPECT_EQ(timeBar->range()->first, 252);

    // Shift and a drag on the time bar sets it, and the boxes follow.
    const int y = timeBar->height() / 2;
    QTest::mousePress(timeBar, Qt::LeftButton, Qt::ShiftModifier, {timeBar->xOf(300), y});
    const QPointF to(timeBar->xOf(100), y);
    QMouseEvent move(QEvent::MouseMove, to, timeBar->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::ShiftModifier);
    QApplication::sendEvent(timeBar, &move);
    QTest::mouseRelease(timeBar, Qt::LeftButton, Qt::ShiftModifier, {timeBar->xOf(100), y});
    ASSERT_TRUE(playback.range());
    EXPECT_NEAR(playback.range()->older, 300, 2);
    EXPECT_NEAR(playback.range()->younger, 100, 2);
    EXPECT_EQ(window->fromBox()->value(), std::lround(playback.range()->older));
    EXPECT_EQ(window->toBox()->value(), std::lround(playback.range()->younger));

    // The whole span again: no stretch on the bar.
    window->fromBox()->setValue(410);
    window->toBox()->setValue(0);
    EXPECT_FALSE(playback.range());
    EXPECT_FALSE(timeBar->range());
}

TEST_F(Presenting, RemoveAllPinsAsksFirstAndNoKeepsThem) {
    MapView* map = window->mapView();
    const drift::Model& model = *map->model();
    map->addPin(places::Pin::at(model, {-0.13, 51.51}, QStringLiteral("London")));
    map->addPin(places::Pin::at(model, {151.2, -33.87}, QStringLiteral("Sydney")));
    QAction* removeAll = window->placesPanel()->removeAllAction();
    ASSERT_TRUE(removeAll->isEnabled());

    bool asked = false;
    answerNextBox(QMessageBox::No, &asked);
    press(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(asked);
    EXPECT_EQ(map->pins().size(), 2u);

    asked = false;
    answerNextBox(QMessageBox::Yes, &asked);
    removeAll->trigger();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(map->pins().empty());
    EXPECT_FALSE(removeAll->isEnabled());
}

TEST_F(Presenting, AWindowRememberedOpensAsTheLastWasClosed) {
    window.reset();
    auto first = std::make_unique<ExplorerWindow>();
    first->remember();
    first->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first.get()));
    first->setModel(*drift::Catalogue::find(QStringLiteral("merdith2021")));
    first->setTextScale(175);
    first->findChild<QComboBox*>("projectionBox")->setCurrentIndex(1);
    first->mapView()->setGlobeCentre(-100, 30);
    first->placesPanel()->hide();
    first->loopAction()->trigger();
    first->fromBox()->setValue(700);
    first->toBox()->setValue(66);
    const drift::Model& model = *first->mapView()->model();
    const places::Place& paris =
        *std::find_if(places::builtInPlaces().begin(), places::builtInPlaces().end(),
                      [](const places::Place& p) { return p.name == QLatin1String("Paris"); });
    first->mapView()->addPin(places::Pin::at(model, paris), paris);
    first->mapView()->renamePin(0, QStringLiteral("Our trip"));
    first->mapView()->setTrackShown(0, true);
    first->mapView()->addPin(places::Pin::at(model, {10, 5}, QStringLiteral("Dropped")));
    first->close();
    first.reset();

    ExplorerWindow second;
    second.remember();
    EXPECT_EQ(second.modelInfo().id, "merdith2021");
    EXPECT_EQ(second.textScale(), 175);
    EXPECT_EQ(second.mapView()->projection(), MapView::Projection::Globe);
    EXPECT_EQ(second.mapView()->globeCentreLongitude(), -100);
    EXPECT_EQ(second.mapView()->globeCentreLatitude(), 30);
    EXPECT_EQ(second.centreBox()->value(), -100);
    EXPECT_TRUE(second.placesPanel()->isHidden());
    EXPECT_TRUE(second.playback().loops());
    EXPECT_TRUE(second.findChild<QCheckBox*>("loopBox")->isChecked());
    ASSERT_TRUE(second.playback().range());
    EXPECT_EQ(second.playback().range()->older, 700);
    EXPECT_EQ(second.playback().range()->younger, 66);
    EXPECT_EQ(second.fromBox()->value(), 700);
    EXPECT_EQ(second.toBox()->value(), 66);
    ASSERT_TRUE(second.timeBar()->range());
    EXPECT_EQ(second.timeBar()->range()->first, 700);
    const PinModel& pins = second.mapView()->pinModel();
    ASSERT_EQ(pins.size(), 2);
    EXPECT_EQ(pins.pin(0).label(), "Our trip");
    ASSERT_TRUE(pins.place(0));
    EXPECT_EQ(pins.place(0)->name, "Paris") << "still the place, found again when models change";
    EXPECT_TRUE(pins.trackShown(0));
    EXPECT_EQ(pins.pin(1).label(), "Dropped");
    EXPECT_EQ(pins.pin(1).presentDay().lon, 10);
    EXPECT_FALSE(pins.place(1));
    EXPECT_FALSE(pins.trackShown(1));
    // On a model of a shorter span the stretch keeps what lies within it.
    ASSERT_TRUE(second.setModel(drift::Catalogue::defaultModel()));
    ASSERT_TRUE(second.playback().range());
    EXPECT_EQ(second.playback().range()->older, 410);
    EXPECT_EQ(second.playback().range()->younger, 66);
    EXPECT_EQ(second.fromBox()->value(), 410);

    // A window not asked to remember keeps nothing.
    ExplorerWindow third;
    third.setTextScale(125);
    third.close();
    EXPECT_EQ(kept().value(QStringLiteral("explorer/textScale")).toInt(), 175);
}

TEST_F(Presenting, AStretchKeptForALongerModelIsCutToTheSpanAndTheWholeSpanKeepsNone) {
    window.reset();
    const auto keep = [](const QVariant& from, const QVariant& upTo) {
        QSettings settings = kept();
        settings.setValue(QStringLiteral("explorer/playFrom"), from);
        settings.setValue(QStringLiteral("explorer/playUpTo"), upTo);
        settings.sync();
    };
    const struct {
        QVariant from, upTo;
        std::optional<std::pair<double, double>> range;
    } rows[] = {
        {900, 300, std::pair(410.0, 300.0)}, // the default model reaches 410 Ma
        {100, 252, std::pair(252.0, 100.0)}, // either way round
        {900, 700, std::nullopt},            // wholly beyond the span
        {QStringLiteral("soon"), 100, std::nullopt},
        {-50, 100, std::nullopt},
        {QStringLiteral("nan"), QStringLiteral("inf"), std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.from.toString().toStdString() + " " + row.upTo.toString().toStdString());
        keep(row.from, row.upTo);
        ExplorerWindow restored;
        restored.remember();
        const std::optional<Playback::Range> range = restored.playback().range();
        ASSERT_EQ(range.has_value(), row.range.has_value());
        if (range) {
            EXPECT_EQ(range->older, row.range->first);
            EXPECT_EQ(range->younger, row.range->second);
        }
    }
    // Closed playing the whole span, the stretch kept before is forgotten.
    keep(300, 100);
    {
        ExplorerWindow first;
        first.remember();
        ASSERT_TRUE(first.playback().range());
        first.playback().clearRange();
        first.close();
    }
    ExplorerWindow second;
    second.remember();
    EXPECT_FALSE(second.playback().range());
}

TEST_F(Presenting, FullScreenIsRemembered) {
    window.reset();
    {
        ExplorerWindow first;
        first.remember();
        first.show();
        first.setFullScreen(true);
        first.close();
    }
    ExplorerWindow second;
    second.remember();
    EXPECT_TRUE(second.fullScreen());
    EXPECT_FALSE(second.menuBar()->isVisibleTo(&second));
}

TEST_F(Presenting, SettingsThatCannotBeReadAreLeftAtTheirDefaults) {
    window.reset();
    {
        QSettings settings = kept();
        settings.beginGroup(QStringLiteral("explorer"));
        settings.setValue(QStringLiteral("geometry"), QByteArray("\x01\x02 not a geometry"));
        settings.setValue(QStringLiteral("fullScreen"), QStringLiteral("perhaps"));
        settings.setValue(QStringLiteral("textScale"), QStringLiteral("huge"));
        settings.setValue(QStringLiteral("model"), QStringLiteral("no-such-model"));
        settings.setValue(QStringLiteral("view"), QStringLiteral("sideways"));
        settings.setValue(QStringLiteral("centre"), QStringLiteral("nan"));
        settings.setValue(QStringLiteral("globeLongitude"), 1e300);
        settings.setValue(QStringLiteral("globeLatitude"), QStringLiteral("-"));
        settings.setValue(QStringLiteral("places"), 17);
        settings.setValue(QStringLiteral("repeat"), QStringList{QStringLiteral("x")});
        settings.beginWriteArray(QStringLiteral("pins"), 4);
        settings.setArrayIndex(0);
        settings.setValue(QStringLiteral("longitude"), QStringLiteral("east"));
        settings.setValue(QStringLiteral("latitude"), 10);
        settings.setArrayIndex(1);
        settings.setValue(QStringLiteral("longitude"), 400);
        settings.setValue(QStringLiteral("latitude"), 10);
        settings.setArrayIndex(2); // nothing at all
        settings.setArrayIndex(3);
        settings.setValue(QStringLiteral("longitude"), 2.35);
        settings.setValue(QStringLiteral("latitude"), 48.86);
        settings.setValue(QStringLiteral("label"), QString(500, QLatin1Char('x')));
        settings.setValue(QStringLiteral("place"), QStringLiteral("Nowhere"));
        settings.setValue(QStringLiteral("placeLatitude"), 48.86);
        settings.setValue(QStringLiteral("placeLongitude"), 2.35);
        settings.setValue(QStringLiteral("track"), QStringLiteral("maybe"));
        settings.endArray();
        settings.endGroup();
        // An array that claims more pins than a map holds.
        settings.setValue(QStringLiteral("explorer/pins/size"), 1000000);
        settings.sync();
    }
    ExplorerWindow window;
    window.remember();
    EXPECT_EQ(window.modelInfo().id, drift::Catalogue::defaultModel().id);
    EXPECT_FALSE(window.fullScreen());
    EXPECT_EQ(window.textScale(), 100);
    EXPECT_EQ(window.mapView()->projection(), MapView::Projection::Map);
    EXPECT_EQ(window.mapView()->centreLongitude(), 25);
    EXPECT_EQ(window.mapView()->globeCentreLongitude(), 25);
    EXPECT_FALSE(window.playback().loops());
    EXPECT_FALSE(window.placesPanel()->isHidden());
    // Only the pin that can be read comes back, as a pin on its point with its name cut short.
    const PinModel& pins = window.mapView()->pinModel();
    ASSERT_EQ(pins.size(), 1);
    EXPECT_EQ(pins.pin(0).presentDay().lat, 48.86);
    EXPECT_EQ(pins.pin(0).label().size(), 200);
    EXPECT_FALSE(pins.place(0));
    EXPECT_FALSE(pins.trackShown(0));
}

TEST_F(Presenting, PlayPausesAtTheMarkedEventsAndFullScreenLettersAnEventsLine) {
    Playback& playback = window->playback();
    press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(window->stopAtEventsAction()->isChecked());
    const std::vector<double> stops = playback.stops();
    const auto near = [&](double age) {
        return std::any_of(stops.begin(), stops.end(),
                           [age](double stop) { return std::abs(stop - age) < 0.01; });
    };
    EXPECT_TRUE(near(251.902)) << "the end-Permian extinction";
    EXPECT_TRUE(near(66)) << "the end-Cretaceous extinction";
    EXPECT_FALSE(near(225)) << "the pictures' ages only when asked";
    playback.setAge(260);
    playback.play();
    playback.advance(5);
    EXPECT_NEAR(window->age(), 251.902, 1e-9);
    EXPECT_FALSE(playback.isPlaying());
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(QStringLiteral("251.902")))
        << "paused at an event, what happened then is said";
    press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(playback.stops().empty());

    // In full screen an event gone to says its line on the map, until another age is shown.
    window->fullScreenAction()->trigger();
    ASSERT_TRUE(window->fullScreen());
    playback.setAge(70);
    press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_LT(window->age(), 70);
    EXPECT_FALSE(window->ageOnMapLine().isEmpty());
    EXPECT_TRUE(window->mapView()->ageOnMap());
    press(Qt::Key_Left);
    EXPECT_TRUE(window->ageOnMapLine().isEmpty());
    EXPECT_FALSE(window->mapView()->ageOnMap());
    press(Qt::Key_Escape);
}
