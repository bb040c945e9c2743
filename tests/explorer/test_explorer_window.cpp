// The explorer window: its keys, its controls, playing, and a model that
// cannot be read.
#include "explorer/ExplorerWindow.h"
#include "explorer/MapView.h"
#include "explorer/TimeBar.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>

#include <algorithm>
#include <memory>
#include <stdexcept>

using namespace explorer;
using namespace map;

namespace {

class Explorer : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<ExplorerWindow>();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    template <class T> T* child(const char* name) const {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void press(int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }
    QString words() const { return child<QLabel>("ageLabel")->text(); }

    std::unique_ptr<ExplorerWindow> window;
};

} // namespace

TEST_F(Explorer, OpensAtThePresentWithTheSliderFocused) {
    EXPECT_EQ(window->windowTitle(), "Pangeo Explorer — Matthews et al. (2016)");
    EXPECT_EQ(window->age(), 0);
    EXPECT_EQ(words(), "Present day");
    EXPECT_EQ(QApplication::focusWidget(), child<QSlider>("ageSlider"));
    EXPECT_EQ(child<QSpinBox>("speedBox")->value(), 20);
    EXPECT_EQ(child<QSpinBox>("centreBox")->value(), 25);
    EXPECT_EQ(window->mapView()->centreLongitude(), 25);
    EXPECT_EQ(window->mapView()->projection(), MapView::Projection::Map);
}

TEST_F(Explorer, KeysMoveTheAge) {
    struct Case {
        double from;
        int key;
        double to;
    };
    const Case cases[] = {
        {200, Qt::Key_Left, 201},     {200, Qt::Key_Right, 199},  {200, Qt::Key_PageUp, 210},
        {200, Qt::Key_PageDown, 190}, {200, Qt::Key_Home, 410},   {200, Qt::Key_End, 0},
        {410, Qt::Key_Left, 410},     {0, Qt::Key_Right, 0},      {405, Qt::Key_PageUp, 410},
        {5, Qt::Key_PageDown, 0},     {100.4, Qt::Key_Left, 101}, {100.4, Qt::Key_Right, 100},
        {300, Qt::Key_1, 0},          {0, Qt::Key_2, 65},         {0, Qt::Key_3, 135},
        {0, Qt::Key_4, 200},          {0, Qt::Key_5, 225},
    };
    auto* slider = child<QSlider>("ageSlider");
    for (const Case& c : cases) {
        window->playback().setAge(c.from);
        press(c.key);
        EXPECT_EQ(window->age(), c.to) << c.from << " key " << std::hex << c.key;
        EXPECT_EQ(slider->value(), c.to);
        EXPECT_EQ(window->mapView()->age(), c.to);
    }
    EXPECT_EQ(words(), "Triassic, 225 million years ago");
}

TEST_F(Explorer, TheWindowsKeysWorkWhateverHasTheFocus) {
    const char* holders[] = {"ageSlider", "timeBar",      "playButton",
                             "preset3",   "directionBox", "projectionBox"};
    for (const char* name : holders) {
        auto* holder = child<QWidget>(name);
        holder->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), holder) << name;
        window->playback().setAge(200);
        press(Qt::Key_PageUp);
        EXPECT_EQ(window->age(), 210) << name;
        press(Qt::Key_Home);
        EXPECT_EQ(window->age(), 410) << name;
        press(Qt::Key_4);
        EXPECT_EQ(window->age(), 200) << name;
    }
}

TEST_F(Explorer, SpinBoxesKeepTheirOwnKeys) {
    for (const char* name : {"speedBox", "centreBox"}) {
        auto* box = child<QSpinBox>(name);
        box->setFocus();
        window->playback().setAge(200);
        const int before = box->value();
        for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End})
            press(key);
        press(Qt::Key_PageUp);
        EXPECT_EQ(box->value(), std::min(box->maximum(), before + 10)) << name;
        press(Qt::Key_PageDown);
        EXPECT_EQ(box->value(), before) << name;
        // Typed digits are the number, not the five eras.
        box->selectAll();
        press(Qt::Key_4);
        press(Qt::Key_2);
        EXPECT_EQ(box->value(), 42) << name;
        EXPECT_EQ(window->age(), 200) << name;
        EXPECT_FALSE(window->playback().isPlaying()) << name;
    }
    EXPECT_EQ(window->playback().speed(), 42);
    EXPECT_EQ(window->mapView()->centreLongitude(), 42);
}

TEST_F(Explorer, SpacePlaysFromANumberBoxAndTheArrowsStepFromTheTimeBar) {
    for (const char* name : {"speedBox", "centreBox", "ageBox"}) {
        auto* box = child<QSpinBox>(name);
        box->setFocus();
        window->playback().setAge(300);
        QString text = box->text();
        press(Qt::Key_Space);
        EXPECT_TRUE(window->playback().isPlaying()) << name;
        window->playback().pause();
        EXPECT_EQ(box->text().remove(u' '), text.remove(u' ')) << name;
    }
    // On the time bar the arrows step a million years, as the menu says.
    child<QWidget>("timeBar")->setFocus();
    window->playback().setAge(200);
    press(Qt::Key_Left);
    EXPECT_EQ(window->age(), 201);
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    EXPECT_EQ(window->age(), 199);
}

TEST_F(Explorer, AnExactAgeCanBeTypedAndTheBoxFollowsTheAge) {
    QSpinBox* box = window->ageBox();
    ASSERT_NE(box, nullptr);
    window->playback().setAge(65);
    EXPECT_EQ(box->value(), 65);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "187");
    EXPECT_EQ(window->age(), 65) << "not before the age is typed whole";
    press(Qt::Key_Return);
    EXPECT_EQ(window->age(), 187);
    EXPECT_EQ(window->mapView()->age(), 187);
    EXPECT_EQ(child<QSlider>("ageSlider")->value(), 187);
}

TEST_F(Explorer, InTheGlobeTheCentreBoxIsTheLongitudeTheGlobeFaces) {
    QSpinBox* centre = window->centreBox();
    child<QComboBox>("projectionBox")->setCurrentIndex(1);
    EXPECT_TRUE(centre->isEnabled());
    EXPECT_EQ(centre->value(), std::lround(window->mapView()->globeCentreLongitude()));
    // Turned by dragging (or by the keys), the box follows.
    window->mapView()->setGlobeCentre(100, 10);
    EXPECT_EQ(centre->value(), 100);
    // Typed, the globe turns, and the map's own centre stays as it was.
    centre->setValue(-30);
    EXPECT_EQ(window->mapView()->globeCentreLongitude(), -30);
    EXPECT_EQ(window->mapView()->globeCentreLatitude(), 10);
    EXPECT_EQ(window->mapView()->centreLongitude(), 25);
    // Back on the map, the box is the map's centre again.
    child<QComboBox>("projectionBox")->setCurrentIndex(0);
    EXPECT_EQ(centre->value(), 25);
}

TEST_F(Explorer, SpacePlaysAndPausesAndAFocusedButtonKeepsIt) {
    window->playback().setAge(300);
    press(Qt::Key_Space);
    EXPECT_TRUE(window->playback().isPlaying());
    EXPECT_EQ(child<QPushButton>("playButton")->text(), "Pause");
    press(Qt::Key_Space);
    EXPECT_FALSE(window->playback().isPlaying());
    EXPECT_EQ(child<QPushButton>("playButton")->text(), "Play");

    // On a button, Space presses that button.
    child<QPushButton>("preset2")->setFocus();
    press(Qt::Key_Space);
    EXPECT_EQ(window->age(), 65);
    EXPECT_FALSE(window->playback().isPlaying());
    child<QPushButton>("playButton")->setFocus();
    press(Qt::Key_Space);
    EXPECT_TRUE(window->playback().isPlaying());
    window->playback().pause();
}

TEST_F(Explorer, PlayingMovesTheMapContinuouslyAndTheWordsByWholeMyr) {
    window->playback().setAge(210);
    child<QSpinBox>("speedBox")->setValue(10);
    child<QPushButton>("playButton")->click();
    ASSERT_TRUE(window->playback().isPlaying());
    window->playback().advance(0.37);
    EXPECT_DOUBLE_EQ(window->mapView()->age(), 206.3);
    EXPECT_EQ(child<QSlider>("ageSlider")->value(), 206);
    EXPECT_EQ(child<TimeBar>("timeBar")->age(), 206.3);
    EXPECT_EQ(words(), "Triassic, 206 million years ago");
    window->playback().advance(0.5);
    EXPECT_DOUBLE_EQ(window->mapView()->age(), 201.3);
    EXPECT_EQ(words(), "Jurassic, 201 million years ago");

    // Into the past, chosen in the window, and on to the oldest age.
    auto* direction = child<QComboBox>("directionBox");
    direction->setCurrentIndex(1);
    EXPECT_EQ(window->playback().direction(), Playback::Direction::Backwards);
    window->playback().advance(100);
    EXPECT_EQ(window->age(), 410);
    EXPECT_FALSE(window->playback().isPlaying());
    EXPECT_EQ(child<QPushButton>("playButton")->text(), "Play");
    direction->setCurrentIndex(0);
    EXPECT_EQ(window->playback().direction(), Playback::Direction::Forwards);
}

TEST_F(Explorer, TheSliderAndTheTimeBarSetTheAge) {
    child<QSlider>("ageSlider")->setValue(333);
    EXPECT_EQ(window->age(), 333);
    EXPECT_EQ(window->mapView()->age(), 333);
    auto* bar = child<TimeBar>("timeBar");
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->xOf(100), bar->height() / 2));
    EXPECT_EQ(window->age(), 100);
    EXPECT_EQ(words(), "Cretaceous, 100 million years ago");
    // The time bar's own keys, with the focus on it.
    bar->setFocus();
    press(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(window->age(), 145);
    press(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(window->age(), 66);
}

TEST_F(Explorer, TheViewChoiceReachesTheMap) {
    auto* projection = child<QComboBox>("projectionBox");
    auto* centre = child<QSpinBox>("centreBox");
    centre->setValue(-150);
    EXPECT_EQ(window->mapView()->centreLongitude(), -150);
    projection->setCurrentIndex(1);
    EXPECT_EQ(window->mapView()->projection(), MapView::Projection::Globe);
    EXPECT_TRUE(centre->isEnabled()) << "the longitude the globe faces";
    projection->setCurrentIndex(0);
    EXPECT_EQ(window->mapView()->projection(), MapView::Projection::Map);
    EXPECT_EQ(centre->value(), -150);
    // The map shows the whole Earth, where the pictures cut off its sides.
    EXPECT_EQ(window->mapView()->viewpoint().kind, map::Viewpoint::Kind::World);
}

TEST_F(Explorer, TheCentreBoxSaysALongitudeAsItIsRead) {
    auto* centre = child<QSpinBox>("centreBox");
    const struct {
        int value;
        const char* shown;
    } rows[] = {{-100, "100° W"}, {100, "100° E"}, {0, "0°"}, {180, "180°"}, {-180, "180°"}};
    for (const auto& row : rows) {
        centre->setValue(row.value);
        EXPECT_EQ(centre->text(), QString::fromUtf8(row.shown)) << row.value;
    }
    // Typed either way.
    const struct {
        const char* typed;
        int value;
    } typed[] = {{"100 W", -100}, {"100° W", -100}, {"-100", -100}, {"45e", 45}, {"30", 30}};
    for (const auto& row : typed) {
        centre->setFocus();
        centre->selectAll();
        QTest::keyClicks(centre, QString::fromUtf8(row.typed));
        QTest::keyClick(centre, Qt::Key_Return);
        EXPECT_EQ(centre->value(), row.value) << row.typed;
        EXPECT_EQ(window->mapView()->centreLongitude(), row.value) << row.typed;
    }
}

TEST_F(Explorer, EveryControlHasANameAndTheAgeIsDescribed) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(window.get()) || w->focusProxy() ||
            qobject_cast<QWidget*>(w->parent()) == nullptr)
            continue;
        if (w->objectName() == "qt_spinbox_lineedit")
            continue;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className();
    }
    window->playback().setAge(230);
    EXPECT_EQ(child<QSlider>("ageSlider")->accessibleDescription(),
              "Triassic, 230 million years ago");
    EXPECT_EQ(child<TimeBar>("timeBar")->accessibleDescription(),
              "Triassic, 230 million years ago");
}

TEST(ExplorerModel, AModelThatCannotBeReadIsSaidInTheWindow) {
    ExplorerWindow window(
        []() -> const drift::Model& { throw std::runtime_error("the packed model ends early"); });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(window.mapView(), nullptr);
    auto* message = window.findChild<QLabel*>("modelError");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_TRUE(message->text().contains("could not be read"));
    EXPECT_TRUE(message->text().contains("the packed model ends early"));
    EXPECT_EQ(window.findChild<QSlider*>(), nullptr);
    // Nothing to play and nothing to step.
    for (int key : {Qt::Key_Space, Qt::Key_Home, Qt::Key_3})
        QTest::keyClick(&window, Qt::Key(key));
    EXPECT_FALSE(window.playback().isPlaying());
    EXPECT_EQ(window.age(), 0);
}

// The preset buttons are named by their ages, so that no button names a period other than the
// one the caption says once it is pressed (the main window's "Cretaceous" map is of 65 Ma, in the
// Paleogene).
TEST_F(Explorer, ThePresetButtonsNeverContradictTheCaption) {
    QStringList periodNames;
    for (const TimeSpan& span : periods())
        periodNames << nameOf(span);
    for (std::size_t i = 0; i < presets().size(); ++i) {
        const QByteArray name = QStringLiteral("preset%1").arg(i + 1).toLatin1();
        auto* button = child<QPushButton>(name.constData());
        button->click();
        const QString caption = words();
        for (const QString& period : periodNames) {
            if (button->text().contains(period)) {
                EXPECT_TRUE(caption.startsWith(period))
                    << button->text().toStdString() << " shows " << caption.toStdString();
            }
        }
        EXPECT_EQ(window->age(), presets()[i].age);
    }
    EXPECT_EQ(child<QPushButton>("preset2")->text(), "65 Ma");
    EXPECT_EQ(child<QPushButton>("preset2")->accessibleName(), "65 million years ago");
}

// Typing an age past the model's span takes it whole and shows the oldest age, saying so,
// rather than dropping the last digit (500 in a model of 410 Ma would have given 50).
TEST_F(Explorer, AnAgePastTheSpanIsShownAtTheOldestAgeWithAWord) {
    auto* box = window->ageBox();
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "500");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(window->age(), 410);
    EXPECT_EQ(box->value(), 410);
    const QString said = window->statusBar()->currentMessage();
    EXPECT_TRUE(said.contains("410") && said.contains("500")) << said.toStdString();
    // The word goes once another age is shown: it no longer applies.
    press(Qt::Key_PageDown);
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());

    // An age inside the span is taken as typed, without a word.
    window->statusBar()->clearMessage();
    box->selectAll();
    QTest::keyClicks(box, "50");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(window->age(), 50);
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());
}

// F10 opens the menu bar at its first menu.
TEST_F(Explorer, FTenOpensTheMenuBar) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QMenuBar* bar = window->menuBar();
    ASSERT_NE(bar->activeAction(), nullptr);
    EXPECT_EQ(bar->activeAction(), bar->actions().constFirst());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : bar,
                    Qt::Key_Escape);
}

// The control with the keyboard focus, the map included, is ringed two pixels wide in the
// highlight colour just outside its edge.
TEST_F(Explorer, TheFocusedControlIsRingedTheMapToo) {
    const QColor highlight = window->palette().color(QPalette::Highlight);
    for (const char* name : {"", "playButton", "ageSlider", "centreBox"}) {
        QWidget* control = *name ? child<QWidget>(name) : window->mapView();
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(control->hasFocus()) << name;
        const QImage shot = window->grab().toImage();
        const QPoint corner = control->mapTo(window.get(), QPoint(0, 0));
        const int middleY = corner.y() + control->height() / 2;
        const int middleX = corner.x() + control->width() / 2;
        for (const QPoint at : {QPoint(corner.x() - 1, middleY), QPoint(middleX, corner.y() - 1),
                                QPoint(corner.x() + control->width(), middleY)})
            EXPECT_EQ(shot.pixelColor(at), highlight) << name << " at " << at.x() << "," << at.y();
    }
}

// On a screen smaller than its first size the explorer opens as large as the screen allows,
// wholly on it.
TEST(ExplorerOnScreen, OpensWhollyOnTheScreen) {
    ExplorerWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(400);
    const QRect screen = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    const QSize least = window.minimumSizeHint();
    // Wholly on it where the window can be that small; else its top-left corner on it, at its
    // least size.
    if (least.width() <= screen.width() && least.height() <= screen.height()) {
        EXPECT_TRUE(screen.contains(frame)) << frame.width() << "x" << frame.height() << " on "
                                            << screen.width() << "x" << screen.height();
    } else {
        EXPECT_TRUE(screen.contains(frame.topLeft()));
        EXPECT_LE(frame.height(), std::max(screen.height(), least.height()));
    }
}
