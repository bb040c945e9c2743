#include "explorer/ExplorerWindow.h"

#include "explorer/FlowLayout.h"
#include "explorer/LongitudeBox.h"
#include "explorer/MapView.h"
#include "explorer/OnScreen.h"
#include "explorer/PinModel.h"
#include "explorer/PlacesPanel.h"
#include "explorer/SaveMap.h"
#include "explorer/TimeBar.h"
#include "map/Boundaries.h"
#include "map/GeologicTime.h"
#include "map/LatitudesLayer.h"
#include "places/place.h"
#include "places/placeindex.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QSettings>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <optional>

namespace explorer {

// A line of one row that ends in an ellipsis where it is wider than its room, rather than cut
// off mid-word at the edge.
class ElidedLine : public QLabel {
public:
    using QLabel::QLabel;
    void setLine(const QString& line) {
        line_ = line;
        elide();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        elide();
    }
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            elide();
    }

private:
    void elide() {
        const QString shown =
            fontMetrics().elidedText(line_, Qt::ElideRight, contentsRect().width());
        setText(shown.isEmpty() ? QStringLiteral(" ") : shown);
        setToolTip(shown == line_ ? QString() : line_);
    }
    QString line_;
};

namespace {

// A model's title in the user's language.
QString titleOf(const drift::ModelInfo& info) {
    return QCoreApplication::translate("Catalogue", info.title.toUtf8().constData());
}

constexpr Preset presetTable[] = {
    {"Present", 0}, {"Cretaceous", 65}, {"Jurassic", 135}, {"Triassic", 200}, {"Permian", 225},
};

// Keeps keys that a control uses itself from the window's shortcuts while it
// has the focus: a shortcut is only looked up when the focused widget does not
// claim the key first.
// The box where an age is typed. A number past the model's span is taken whole rather than
// refused from its last digit on (typing 500 where 410 is the oldest would leave 50): the box
// then shows the oldest age and says so through onBeyondRange.
class AgeBox : public QSpinBox {
public:
    explicit AgeBox(QWidget* parent) : QSpinBox(parent) {
        connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
            const long typed = typed_;
            typed_ = -1;
            if (typed > maximum() && value() == maximum() && onBeyondRange)
                onBeyondRange(typed);
        });
    }
    std::function<void(long typed)> onBeyondRange;

protected:
    QValidator::State validate(QString& input, int& pos) const override {
        bool whole = false;
        const long number = typedNumber(input, &whole);
        // Remembered as typed; the box's own text for its value, shown again, changes nothing.
        if (whole && number != value())
            typed_ = number;
        // Up to 99,999: past that it is no age of the Earth's, nor a slip of one digit.
        if (whole && number > maximum() && number <= 99999)
            return QValidator::Acceptable;
        return QSpinBox::validate(input, pos);
    }
    int valueFromText(const QString& text) const override {
        bool whole = false;
        const long number = typedNumber(text, &whole);
        return whole && number > maximum() ? maximum() : QSpinBox::valueFromText(text);
    }

private:
    long typedNumber(const QString& text, bool* whole) const {
        QString digits = text;
        if (!suffix().isEmpty() && digits.endsWith(suffix()))
            digits.chop(suffix().size());
        digits = digits.trimmed();
        const long number = digits.toLong(whole);
        *whole = *whole && !digits.startsWith(QLatin1Char('-')) && !digits.startsWith('+');
        return number;
    }

private:
    mutable long typed_ = -1;
};

// A ring in the highlight colour, two pixels wide, just outside the control with the keyboard
// focus, the map included: visible on a projector, whatever the style draws of its own.
class FocusRing : public QFocusFrame {
public:
    explicit FocusRing(QWidget* window) : QFocusFrame(window) {
        setObjectName("focusRing");
        connect(qApp, &QApplication::focusChanged, this, [this, window](QWidget*, QWidget* now) {
            const bool ours = now && now != window && now->window() == window &&
                              !qobject_cast<QMenuBar*>(now) && !qobject_cast<QMenu*>(now);
            setWidget(ours ? now : nullptr);
        });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

class KeepKeys : public QObject {
public:
    KeepKeys(QObject* parent, QList<int> keys) : QObject(parent), keys_(std::move(keys)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() == Qt::NoModifier && keys_.contains(key->key())) {
                event->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<int> keys_;
};

void keepKeys(QWidget* widget, QList<int> keys) {
    widget->installEventFilter(new KeepKeys(widget, std::move(keys)));
}

// The other way round: keys a control would take as text (Space in a number box) left to the
// window's shortcuts, so that Space plays wherever the focus is but in the search box.
class LeaveKeys : public QObject {
public:
    LeaveKeys(QObject* parent, QList<int> keys) : QObject(parent), keys_(std::move(keys)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() == Qt::NoModifier && keys_.contains(key->key())) {
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<int> keys_;
};

void leaveKeys(QWidget* widget, QList<int> keys) {
    widget->installEventFilter(new LeaveKeys(widget, std::move(keys)));
}

// How long the status bar keeps a line: one about a click or a pin, and one that asks to be read.
constexpr int kMessageMs = 6000;
constexpr int kLongMessageMs = 10000;

// "Matthews et al. (2016) reaches back to 410 million years ago: shown at its oldest age, not
// at 500."
QString beyondSpan(const drift::ModelInfo& info, long asked) {
    return ExplorerWindow::tr(
               "%1 reaches back to %n million years ago: shown at its oldest age, not at %2.",
               nullptr, static_cast<int>(std::lround(info.span)))
        .arg(info.shortCitation)
        .arg(asked);
}

// The room a group keeps about its controls for the ring round the one with the focus, which
// is drawn inside the group.
constexpr int kRingRoom = 3;

// Controls that stay side by side (a label and its box) when a row wraps.
QWidget* group(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(kRingRoom, kRingRoom, kRingRoom, kRingRoom);
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    return holder;
}

void describe(QWidget* widget, const QString& description) {
    if (widget->accessibleDescription() == description)
        return;
    widget->setAccessibleDescription(description);
    QAccessibleEvent event(widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace

std::span<const Preset> presets() {
    return presetTable;
}

// A preset is named by its age, not by the main window's name of its map: on today's time scale
// the "Cretaceous" map's 65 million years fall in the Paleogene, and the caption says so.
QString presetLabel(const Preset& preset) {
    if (preset.age == 0)
        return map::timeScaleName(preset.name);
    return ExplorerWindow::tr("%1 Ma").arg(preset.age);
}

QString presetTitle(const Preset& preset) {
    if (preset.age == 0)
        return map::timeScaleName(preset.name);
    return ExplorerWindow::tr("%n million years ago", nullptr, int(preset.age));
}

ExplorerWindow::ExplorerWindow(const ModelLoader& loader, QWidget* parent)
    : ExplorerWindow(loader, drift::Catalogue::defaultModel(), parent) {}

ExplorerWindow::ExplorerWindow(const drift::ModelInfo& info, QWidget* parent)
    : ExplorerWindow([&info]() -> const drift::Model& { return drift::Catalogue::model(info); },
                     info, parent) {}

ExplorerWindow::ExplorerWindow(const ModelLoader& loader, const drift::ModelInfo& info,
                               QWidget* parent)
    : QMainWindow(parent), info_(&info) {
    setWindowTitle(tr("Pangeo Explorer"));
    setObjectName("explorerWindow");
    resize(900, 700);
    // On a small screen, as large as it allows and wholly on it.
    keepOnScreenWhenOpened(this);

    auto* central = new QWidget(this);
    setCentralWidget(central);
    buildActions();

    const drift::Model* model = nullptr;
    QString failure;
    try {
        model = &loader();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    if (!model) {
        showModelError(failure);
        return;
    }
    buildControls(central);
    buildModelMenu();
    new FocusRing(this);
    map_->setModel(model);
    places_ = new PlacesPanel(map_, *model, this);
    addDockWidget(Qt::RightDockWidgetArea, places_);
    // Made now, so that the map does not shrink under the pointer when the first message comes.
    statusBar();
    connect(map_, &MapView::message, this,
            [this](const QString& text) { statusBar()->showMessage(text, kMessageMs); });
    connect(places_, &PlacesPanel::message, this,
            [this](const QString& text) { statusBar()->showMessage(text, kMessageMs); });
    // In full screen the status bar's line shows in the strip under the controls.
    connect(statusBar(), &QStatusBar::messageChanged, stripMessage_, [this](const QString& text) {
        // A line's room is kept while no line is said, so that the map does not jump.
        stripMessage_->setLine(text);
    });
    buildViewMenu();
    buildOverlayActions();
    buildBoundaryAction();

    connect(&playback_, &Playback::ageChanged, this, &ExplorerWindow::showAge);
    connect(&playback_, &Playback::playingChanged, this, &ExplorerWindow::showPlaying);
    connect(&playback_, &Playback::rangeChanged, this, &ExplorerWindow::showRange);
    connect(&playback_, &Playback::loopChanged, this, [this](bool loop) {
        loopAction_->setChecked(loop);
        const QSignalBlocker blocker(loopBox_);
        loopBox_->setChecked(loop);
    });
    connect(&playback_, &Playback::stoppedAt, this, [this](double ageMa) {
        // Paused at a stop, the age stays on the map until another age is shown.
        heldAge_ = ageMa;
        showAgeOnMap();
        QString said = tr("Paused at %1: Space plays on.").arg(map::ageInWords(ageMa));
        // Paused at an event, what happened then is said too.
        for (const map::Event* event : map::eventsWithin(info_->span))
            if (std::abs(event->age - ageMa) < 1e-6) {
                said += QStringLiteral("  ") + eventLines(*event);
                showEventOnMap(*event);
                break;
            }
        showAgeMessage(said);
    });
    connect(&playback_, &Playback::directionChanged, this, [this](Playback::Direction d) {
        const bool backwards = d == Playback::Direction::Backwards;
        const QSignalBlocker blocker(direction_);
        direction_->setCurrentIndex(backwards ? 1 : 0);
        backwardsAction_->setChecked(backwards);
    });
    slider_->setRange(0, int(std::lround(info_->span)));
    ageBox_->setRange(0, int(std::lround(info_->span)));
    timeBar_->setSpan(info_->span);
    map_->setOldestAge(info_->span);
    playback_.setOldestAge(info_->span);
    showModelInfo();
    showAge(playback_.age());
    showPlaying(false);
    showRange();
    baseFont_ = font();
    slider_->setFocus();
}

void ExplorerWindow::buildModelMenu() {
    modelMenu_ = menuBar()->addMenu(tr("&Model"));
    modelActions_ = new QActionGroup(this);
    compareActions_ = new QActionGroup(this);
    // The models by their titles, each picked by its number as the Time menu's presets are.
    int number = 0;
    for (const drift::ModelInfo& info : drift::Catalogue::models()) {
        QAction* action = modelMenu_->addAction(tr("&%1 %2").arg(++number).arg(titleOf(info)));
        action->setObjectName(QStringLiteral("model_") + info.id);
        action->setCheckable(true);
        action->setToolTip(info.citation);
        action->setData(info.id);
        modelActions_->addAction(action);
        connect(action, &QAction::triggered, this, [this, &info] { setModel(info); });
    }
    modelMenu_->addSeparator();
    QMenu* compare = modelMenu_->addMenu(tr("&Compare with…"));
    QAction* none = compare->addAction(tr("&Nothing"));
    none->setObjectName(QStringLiteral("compare_none"));
    none->setCheckable(true);
    compareActions_->addAction(none);
    connect(none, &QAction::triggered, this, [this] { setCompareModel(nullptr); });
    number = 0;
    for (const drift::ModelInfo& info : drift::Catalogue::models()) {
        QAction* action = compare->addAction(tr("&%1 %2").arg(++number).arg(titleOf(info)));
        action->setObjectName(QStringLiteral("compare_") + info.id);
        action->setCheckable(true);
        action->setToolTip(info.citation);
        action->setData(info.id);
        compareActions_->addAction(action);
        connect(action, &QAction::triggered, this, [this, &info] { setCompareModel(&info); });
    }
    checkModelActions();
}

void ExplorerWindow::buildBoundaryAction() {
    // Found by its name, so that every part of the window that adds to it adds to one menu.
    QMenu* view = menuBar()->findChild<QMenu*>(QStringLiteral("viewMenu"));
    if (!view) {
        view = menuBar()->addMenu(tr("&View"));
        view->setObjectName(QStringLiteral("viewMenu"));
    }
    view->addSeparator();
    boundariesAction_ = view->addAction(tr("Plate bo&undaries"));
    boundariesAction_->setObjectName(QStringLiteral("showBoundaries"));
    boundariesAction_->setCheckable(true);
    boundariesAction_->setShortcut(Qt::Key_B);
    addAction(boundariesAction_);
    connect(boundariesAction_, &QAction::toggled, this, &ExplorerWindow::showBoundaries);
    checkBoundaryAction();
}

void ExplorerWindow::checkBoundaryAction() {
    if (!boundariesAction_)
        return;
    const bool available = map::Boundaries::available(info_->id);
    boundariesAction_->setEnabled(available);
    const QString why =
        tr("The plate boundaries of %1 are not available here.").arg(info_->shortCitation);
    boundariesAction_->setToolTip(available ? tr("Mid-ocean ridges, subduction zones and "
                                                 "transforms, and the plate under the pointer")
                                            : why);
    boundariesAction_->setStatusTip(available ? QString() : why);
    showBoundaries(available && boundariesAction_->isChecked());
}

void ExplorerWindow::showBoundaries(bool shown) {
    if (!map_)
        return;
    map_->setBoundariesShown(shown && boundariesAction_->isEnabled());
    const bool on = map_->boundaries() != nullptr;
    boundaryNote_->setText(map::Boundaries::weakDataNote());
    boundaryNote_->setVisible(on);
    if (shown && !on && !boundariesAction_->isEnabled())
        statusBar()->showMessage(boundariesAction_->statusTip(), kMessageMs);
}

void ExplorerWindow::checkModelActions() {
    if (!modelActions_)
        return;
    for (QAction* action : modelActions_->actions())
        action->setChecked(action->data().toString() == info_->id);
    for (QAction* action : compareActions_->actions()) {
        action->setChecked(compareInfo_ ? action->data().toString() == compareInfo_->id
                                        : action->data().isNull());
        // The model shown is offered for comparison with the others only.
        action->setEnabled(action->data().toString() != info_->id);
    }
}

bool ExplorerWindow::setModel(const drift::ModelInfo& info) {
    if (!map_)
        return false;
    if (&info == info_) {
        checkModelActions();
        return true;
    }
    const drift::Model* model = nullptr;
    try {
        model = &drift::Catalogue::model(info);
    } catch (const std::exception& e) {
        statusBar()->showMessage(
            tr("%1 could not be read: %2").arg(titleOf(info), QString::fromLocal8Bit(e.what())),
            kLongMessageMs);
        checkModelActions();
        return false;
    }
    const double before = playback_.age();
    info_ = &info;
    // A model is not compared with itself: the one outlined becomes the one shown.
    const bool outlinedBefore = compareInfo_ == &info;
    if (outlinedBefore) {
        compareInfo_ = nullptr;
        compareModel_ = nullptr;
    }
    // The panel first, so that the pins the map view makes again are described on their model.
    places_->setModel(*model);
    map_->setModel(model);
    slider_->setRange(0, int(std::lround(info.span)));
    ageBox_->setRange(0, int(std::lround(info.span)));
    timeBar_->setSpan(info.span);
    map_->setOldestAge(info.span);
    playback_.setOldestAge(info.span);
    showRange();
    showModelInfo();
    checkBoundaryAction();
    showAge(playback_.age());
    QString said = before > info.span ? beyondSpan(info, std::lround(before))
                                      : tr("Plate model: %1").arg(titleOf(info));
    if (outlinedBefore)
        said += QLatin1Char(' ') + tr("It is no longer outlined.");
    showAgeMessage(said);
    return true;
}

bool ExplorerWindow::setCompareModel(const drift::ModelInfo* info) {
    if (!map_)
        return false;
    if (info == info_) {
        // The model shown is not outlined over itself.
        checkModelActions();
        return false;
    }
    const drift::Model* model = nullptr;
    if (info) {
        try {
            model = &drift::Catalogue::model(*info);
        } catch (const std::exception& e) {
            statusBar()->showMessage(tr("%1 could not be read: %2")
                                         .arg(titleOf(*info), QString::fromLocal8Bit(e.what())),
                                     kLongMessageMs);
            checkModelActions();
            return false;
        }
    }
    compareInfo_ = info;
    compareModel_ = model;
    showModelInfo();
    return true;
}

void ExplorerWindow::showModelInfo() {
    setWindowTitle(tr("Pangeo Explorer — %1").arg(info_->shortCitation));
    QString text = tr("Plate model: %1").arg(info_->citation);
    if (compareInfo_) {
        map_->setCompareModel(compareModel_, info_->shortCitation, compareInfo_->shortCitation);
        text += QLatin1Char('\n') + tr("Outlined: %1").arg(compareInfo_->citation);
    } else {
        // The model's name still goes in the map's key.
        map_->setCompareModel(nullptr, info_->shortCitation);
    }
    modelLabel_->setText(text);
    listEvents();
    // The events within the model's span, where play pauses at them.
    playback_.setStops(stopAges());
    oldestAction_->setText(
        tr("Old&est, %n million years ago", nullptr, static_cast<int>(std::lround(info_->span))));
    checkModelActions();
}

void ExplorerWindow::buildActions() {
    addFileMenu(this);
    // F10 opens the menu bar at its first menu, as on other desktops; in full screen too.
    auto* menus = new QAction(this);
    menus->setObjectName("openMenuBar");
    menus->setShortcut(Qt::Key_F10);
    menus->setShortcutContext(Qt::WindowShortcut);
    connect(menus, &QAction::triggered, this, &ExplorerWindow::openMenuBar);
    addAction(menus);
    menuBar()->installEventFilter(this);
    auto* timeMenu = menuBar()->addMenu(tr("&Time"));
    auto add = [&](QMenu* menu, const QString& text, const QKeySequence& key, auto slot) {
        auto* action = new QAction(text, this);
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        menu->addAction(action);
        addAction(action);
        timeActions_.append(action);
        return action;
    };

    playAction_ = add(timeMenu, tr("&Play"), Qt::Key_Space, [this] { playback_.togglePlaying(); });
    backwardsAction_ = add(timeMenu, tr("Play into the p&ast"), {}, [this](bool checked) {
        playback_.setDirection(checked ? Playback::Direction::Backwards
                                       : Playback::Direction::Forwards);
    });
    backwardsAction_->setCheckable(true);
    timeMenu->addSeparator();
    add(timeMenu, tr("1 Myr &older"), Qt::Key_Left, [this] { stepBy(1); });
    add(timeMenu, tr("1 Myr &younger"), Qt::Key_Right, [this] { stepBy(-1); });
    add(timeMenu, tr("10 Myr o&lder"), Qt::Key_PageUp, [this] { stepBy(10); });
    add(timeMenu, tr("10 Myr yo&unger"), Qt::Key_PageDown, [this] { stepBy(-10); });
    oldestAction_ = add(
        timeMenu, tr("Old&est, %n million years ago", nullptr, static_cast<int>(map::oldestAge)),
        Qt::Key_Home, [this] { playback_.setAge(playback_.oldestAge()); });
    add(timeMenu, tr("Present &day"), Qt::Key_End, [this] { playback_.setAge(0); });
    timeMenu->addSeparator();
    for (std::size_t i = 0; i < presets().size(); ++i) {
        const Preset& preset = presets()[i];
        add(timeMenu, tr("&%1 %2").arg(i + 1).arg(presetTitle(preset)), Qt::Key_1 + int(i),
            [this, age = preset.age] { playback_.setAge(age); });
    }
    // The events that shaped the Earth, one after another, or picked from their list.
    timeMenu->addSeparator();
    add(timeMenu, tr("Older eve&nt"), QKeySequence(Qt::ControlModifier | Qt::Key_PageUp), [this] {
        if (const map::Event* event = eventBeyond(true))
            goToEvent(*event);
    });
    add(timeMenu, tr("Youn&ger event"), QKeySequence(Qt::ControlModifier | Qt::Key_PageDown),
        [this] {
            if (const map::Event* event = eventBeyond(false))
                goToEvent(*event);
        });
    eventsMenu_ = timeMenu->addMenu(tr("E&vents"));
    eventsMenu_->setObjectName("eventsMenu");
    // Play as a lesson runs: round and round, over a stretch, pausing at the pictures' ages.
    timeMenu->addSeparator();
    loopAction_ = add(timeMenu, tr("&Repeat"), QKeySequence(Qt::CTRL | Qt::Key_R),
                      [this](bool checked) { playback_.setLoop(checked); });
    loopAction_->setObjectName("loopAction");
    loopAction_->setCheckable(true);
    stopsAction_ = add(timeMenu, tr("Pause at the &five pictures' ages"),
                       QKeySequence(Qt::CTRL | Qt::Key_P), [this](bool checked) {
                           playback_.setStops(stopAges());
                           const QSignalBlocker blocker(stopsBox_);
                           stopsBox_->setChecked(checked);
                       });
    stopsAction_->setObjectName("stopsAction");
    stopsAction_->setCheckable(true);
    eventStopsAction_ = add(timeMenu, tr("Pause at the &marked events"),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
                            [this] { playback_.setStops(stopAges()); });
    eventStopsAction_->setObjectName("eventStopsAction");
    eventStopsAction_->setCheckable(true);
    add(timeMenu, tr("Play the &whole span"), {}, [this] { playback_.clearRange(); });
}

std::vector<double> ExplorerWindow::stopAges() const {
    std::vector<double> ages;
    if (stopsAction_ && stopsAction_->isChecked())
        for (const Preset& preset : presets())
            ages.push_back(preset.age);
    if (eventStopsAction_ && eventStopsAction_->isChecked())
        for (double age : eventStops())
            ages.push_back(age);
    return ages;
}

void ExplorerWindow::buildViewMenu() {
    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->setObjectName("viewMenu");
    fullScreenAction_ = view->addAction(tr("&Full Screen"));
    fullScreenAction_->setObjectName("fullScreenAction");
    fullScreenAction_->setCheckable(true);
    fullScreenAction_->setShortcut(Qt::Key_F11);
    addAction(fullScreenAction_);
    connect(fullScreenAction_, &QAction::triggered, this, &ExplorerWindow::setFullScreen);
    // Esc leaves full screen, and does nothing else.
    leaveFullScreenAction_ = new QAction(tr("Leave full screen"), this);
    leaveFullScreenAction_->setShortcut(Qt::Key_Escape);
    leaveFullScreenAction_->setEnabled(false);
    connect(leaveFullScreenAction_, &QAction::triggered, this, [this] { setFullScreen(false); });
    addAction(leaveFullScreenAction_);

    placesAction_ = places_->toggleViewAction();
    placesAction_->setObjectName("placesAction");
    placesAction_->setText(tr("&Places"));
    placesAction_->setShortcut(Qt::Key_F9);
    view->addAction(placesAction_);
    addAction(placesAction_);

    ageOnMapAction_ = view->addAction(tr("&Age on Map"));
    ageOnMapAction_->setObjectName("ageOnMapAction");
    ageOnMapAction_->setCheckable(true);
    ageOnMapAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    addAction(ageOnMapAction_);
    connect(ageOnMapAction_, &QAction::toggled, this, &ExplorerWindow::showAgeOnMap);

    view->addSeparator();
    auto* bigger = view->addAction(tr("&Bigger Type"));
    bigger->setObjectName("biggerTypeAction");
    // Ctrl and the plus key, with Shift or without, as keyboards put it.
    bigger->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus),
                          QKeySequence(Qt::CTRL | Qt::Key_Equal),
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus)});
    addAction(bigger);
    connect(bigger, &QAction::triggered, this, [this] {
        const auto steps = textScales();
        const auto next = std::upper_bound(steps.begin(), steps.end(), textScale_);
        if (next != steps.end())
            setTextScale(*next);
    });
    auto* smaller = view->addAction(tr("&Smaller Type"));
    smaller->setObjectName("smallerTypeAction");
    smaller->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    addAction(smaller);
    connect(smaller, &QAction::triggered, this, [this] {
        const auto steps = textScales();
        const auto below = std::lower_bound(steps.begin(), steps.end(), textScale_);
        if (below != steps.begin())
            setTextScale(*std::prev(below));
    });
    auto* normal = view->addAction(tr("&Normal Type"));
    normal->setObjectName("normalTypeAction");
    normal->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    addAction(normal);
    connect(normal, &QAction::triggered, this, [this] { setTextScale(100); });
}

void ExplorerWindow::setFullScreen(bool on) {
    if (!map_)
        return;
    const Qt::WindowStates state = windowState();
    setWindowState(on ? state | Qt::WindowFullScreen : state & ~Qt::WindowFullScreen);
    showChrome();
}

void ExplorerWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Also when the window manager takes the window out of full screen.
    if (event->type() == QEvent::WindowStateChange && map_)
        showChrome();
}

void ExplorerWindow::openMenuBar() {
    QMenuBar* bar = menuBar();
    if (bar->actions().isEmpty())
        return;
    if (!menuBarOpen_) {
        menuBarOpen_ = true;
        focusBeforeMenus_ = QApplication::focusWidget();
    }
    // Full screen hides the bar: it is lent for as long as its menus are used.
    if (fullScreen_ && bar->isHidden())
        bar->show();
    for (QAction* action : bar->actions())
        if (QMenu* menu = action->menu())
            connect(menu, &QMenu::aboutToHide, this, &ExplorerWindow::menuBarLeft,
                    Qt::UniqueConnection);
    bar->setFocus(Qt::ShortcutFocusReason);
    bar->setActiveAction(bar->actions().constFirst());
}

void ExplorerWindow::menuBarLeft() {
    // A menu closing may open the next one (the arrow keys go along the bar), and Esc out of a
    // menu leaves the bar holding the keyboard: looked at once the keys are handled.
    QTimer::singleShot(0, this, [this] {
        QMenuBar* bar = menuBar();
        if (!menuBarOpen_ || QApplication::activePopupWidget() || bar->activeAction())
            return;
        menuBarOpen_ = false;
        // The keyboard goes back to where it was.
        if (bar->hasFocus() && focusBeforeMenus_ && focusBeforeMenus_->isVisible())
            focusBeforeMenus_->setFocus(Qt::ShortcutFocusReason);
        focusBeforeMenus_ = nullptr;
        if (fullScreen_) {
            bar->hide();
            if (!focusWidget() || !focusWidget()->isVisible())
                timeBar_->setFocus();
        }
    });
}

bool ExplorerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == menuBar() && menuBarOpen_ &&
        (event->type() == QEvent::FocusOut || event->type() == QEvent::KeyPress))
        menuBarLeft();
    return QMainWindow::eventFilter(watched, event);
}

void ExplorerWindow::showChrome() {
    const bool on = windowState().testFlag(Qt::WindowFullScreen);
    fullScreen_ = on;
    menuBar()->setVisible(!on);
    statusBar()->setVisible(!on);
    for (QWidget* widget : std::as_const(chrome_))
        widget->setVisible(!on);
    stripMessage_->setVisible(on);
    fullScreenAction_->setChecked(on);
    leaveFullScreenAction_->setEnabled(on);
    // The focus stays in the window when the control that had it goes.
    if (on && (!focusWidget() || !focusWidget()->isVisible()))
        timeBar_->setFocus();
}

void ExplorerWindow::setTextScale(int percent) {
    const auto steps = textScales();
    const int nearest = *std::min_element(steps.begin(), steps.end(), [percent](int a, int b) {
        return std::abs(a - percent) < std::abs(b - percent);
    });
    if (!map_) {
        textScale_ = nearest;
        return;
    }
    textScale_ = nearest;
    const double factor = nearest / 100.0;
    QFont font = baseFont_;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * factor))));
    // The whole window, its menu bar, and what may stand as windows of their own: its menus and
    // the Places panel when floated. Its dialogs take it from the window when they open.
    setFont(font);
    places_->setFont(font);
    for (QMenu* menu : findChildren<QMenu*>())
        menu->setFont(font);
    QFont big = font;
    big.setPointSizeF(font.pointSizeF() * 1.4);
    big.setBold(true);
    ageLabel_->setFont(big);
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 0.85);
    modelLabel_->setFont(small);
    map_->setTextScale(factor);
    statusBar()->showMessage(tr("Type at %1 %").arg(nearest), kMessageMs);
}

void ExplorerWindow::setAgeOnMapLine(const QString& line) {
    ageOnMapLine_ = line;
    showAgeOnMap();
}

void ExplorerWindow::showAgeOnMap() {
    if (heldAge_ && *heldAge_ != playback_.age()) {
        heldAge_.reset();
        // An event's line goes with the age it was said at.
        ageOnMapLine_.clear();
    }
    if (map_)
        map_->setAgeOnMap(ageOnMapAction_->isChecked() || playback_.isPlaying() || heldAge_,
                          ageOnMapLine_);
}

void ExplorerWindow::showRange() {
    if (!fromBox_)
        return;
    const int span = int(std::lround(info_->span));
    const std::optional<Playback::Range> range = playback_.range();
    {
        const QSignalBlocker a(fromBox_), b(toBox_);
        fromBox_->setRange(0, span);
        toBox_->setRange(0, span);
        fromBox_->setValue(range ? int(std::lround(range->older)) : span);
        toBox_->setValue(range ? int(std::lround(range->younger)) : 0);
    }
    timeBar_->setRange(range ? std::optional(std::pair(range->older, range->younger))
                             : std::nullopt);
}

void ExplorerWindow::setRangeFromBoxes() {
    const int span = int(std::lround(info_->span));
    const int older = std::max(fromBox_->value(), toBox_->value());
    const int younger = std::min(fromBox_->value(), toBox_->value());
    if (older == younger || (older == span && younger == 0))
        playback_.clearRange();
    else
        playback_.setRange(older, younger);
}

void ExplorerWindow::buildControls(QWidget* central) {
    auto* layout = new QVBoxLayout(central);

    map_ = new MapView(central);
    map_->setAccessibleName(tr("Map of the continents"));
    layout->addWidget(map_, 1);
    boundaryNote_ = new QLabel(central);
    boundaryNote_->setObjectName("boundaryNote");
    boundaryNote_->setWordWrap(true);
    boundaryNote_->setEnabled(false); // quiet: in the disabled text's colour
    boundaryNote_->hide();
    layout->addWidget(boundaryNote_);

    slider_ = new QSlider(Qt::Horizontal, central);
    slider_->setObjectName("ageSlider");
    slider_->setAccessibleName(tr("Age in millions of years"));
    slider_->setRange(0, int(map::oldestAge));
    // Older to the left, as on the time bar below it.
    slider_->setInvertedAppearance(true);
    slider_->setSingleStep(1);
    slider_->setPageStep(10);
    layout->addWidget(slider_);
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        if (value != std::lround(playback_.age()))
            playback_.setAge(value);
    });

    timeBar_ = new TimeBar(central);
    timeBar_->setObjectName("timeBar");
    layout->addWidget(timeBar_);
    connect(timeBar_, &TimeBar::ageRequested, &playback_, &Playback::setAge);
    connect(timeBar_, &TimeBar::eventRequested, this, [this](const map::Event* event) {
        if (event)
            goToEvent(*event);
    });

    ageLabel_ = new QLabel(central);
    ageLabel_->setObjectName("ageLabel");
    ageLabel_->setAlignment(Qt::AlignCenter);
    QFont big = ageLabel_->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    ageLabel_->setFont(big);
    layout->addWidget(ageLabel_);

    modelLabel_ = new QLabel(central);
    modelLabel_->setObjectName("modelLabel");
    modelLabel_->setAlignment(Qt::AlignCenter);
    modelLabel_->setWordWrap(true);
    modelLabel_->setTextFormat(Qt::PlainText);
    QFont small = modelLabel_->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    modelLabel_->setFont(small);
    layout->addWidget(modelLabel_);

    auto* presetStrip = new QWidget(central);
    presetStrip->setObjectName("presetStrip");
    // Rows that wrap where large type leaves them too wide: nothing is cut off or pushed out.
    auto* presetRow = new FlowLayout(presetStrip);
    presetRow->setContentsMargins(0, 0, 0, 0);
    auto* presetButtons = new QWidget(presetStrip);
    auto* buttonRow = new QHBoxLayout(presetButtons);
    buttonRow->setContentsMargins(kRingRoom, kRingRoom, kRingRoom, kRingRoom);
    for (std::size_t i = 0; i < presets().size(); ++i) {
        const Preset& preset = presets()[i];
        auto* button = new QPushButton(presetLabel(preset), presetStrip);
        button->setObjectName(QStringLiteral("preset%1").arg(i + 1));
        button->setAccessibleName(presetTitle(preset));
        const QString what = preset.age == 0
                                 ? tr("Go to the present day (%1)").arg(i + 1)
                                 : tr("Go to %n million years ago, the main window's %1 map (%2)",
                                      nullptr, static_cast<int>(preset.age))
                                       .arg(map::timeScaleName(preset.name))
                                       .arg(i + 1);
        button->setToolTip(what);
        button->setAccessibleDescription(what);
        keepKeys(button, {Qt::Key_Space});
        connect(button, &QPushButton::clicked, this,
                [this, age = preset.age] { playback_.setAge(age); });
        buttonRow->addWidget(button);
    }
    presetRow->addWidget(presetButtons);

    // The stretch played, typed in its two boxes or dragged on the time bar with Shift.
    auto* fromLabel = new QLabel(tr("Fr&om:"), presetStrip);
    fromBox_ = new QSpinBox(presetStrip);
    fromBox_->setObjectName("fromBox");
    fromBox_->setAccessibleName(tr("Play from, millions of years ago"));
    fromBox_->setSuffix(tr(" Ma"));
    fromBox_->setKeyboardTracking(false);
    fromLabel->setBuddy(fromBox_);
    auto* toLabel = new QLabel(tr("&Up to:"), presetStrip);
    toBox_ = new QSpinBox(presetStrip);
    toBox_->setObjectName("toBox");
    toBox_->setAccessibleName(tr("Play up to, millions of years ago"));
    toBox_->setSuffix(tr(" Ma"));
    toBox_->setKeyboardTracking(false);
    toLabel->setBuddy(toBox_);
    for (QSpinBox* box : {fromBox_, toBox_}) {
        keepKeys(box, {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End});
        leaveKeys(box, {Qt::Key_Space});
        connect(box, &QSpinBox::valueChanged, this, &ExplorerWindow::setRangeFromBoxes);
    }
    connect(timeBar_, &TimeBar::rangeRequested, &playback_, &Playback::setRange);
    presetRow->addWidget(group(presetStrip, {fromLabel, fromBox_}));
    presetRow->addWidget(group(presetStrip, {toLabel, toBox_}));
    loopBox_ = new QCheckBox(tr("Repeat"), presetStrip);
    loopBox_->setObjectName("loopBox");
    loopBox_->setAccessibleName(loopBox_->text());
    loopBox_->setToolTip(tr("Play round and round (Ctrl+R)"));
    keepKeys(loopBox_, {Qt::Key_Space});
    connect(loopBox_, &QCheckBox::toggled, &playback_, &Playback::setLoop);
    stopsBox_ = new QCheckBox(tr("Pause at the five ages"), presetStrip);
    stopsBox_->setObjectName("stopsBox");
    stopsBox_->setAccessibleName(stopsBox_->text());
    stopsBox_->setToolTip(tr("Pause at 225, 200, 135, 65 Ma and the present day (Ctrl+P)"));
    keepKeys(stopsBox_, {Qt::Key_Space});
    connect(stopsBox_, &QCheckBox::toggled, this, [this](bool checked) {
        stopsAction_->setChecked(checked);
        playback_.setStops(stopAges());
    });
    presetRow->addWidget(group(presetStrip, {loopBox_, stopsBox_}));
    layout->addWidget(presetStrip);

    // The strip full screen keeps: play and its controls, and the status bar's line under it.
    auto* strip = new QWidget(central);
    strip->setObjectName("controlStrip");
    auto* playRow = new FlowLayout(strip);
    playRow->setContentsMargins(0, 0, 0, 0);
    playButton_ = new QPushButton(central);
    playButton_->setObjectName("playButton");
    playButton_->setAccessibleName(tr("Play"));
    keepKeys(playButton_, {Qt::Key_Space});
    connect(playButton_, &QPushButton::clicked, &playback_, &Playback::togglePlaying);

    direction_ = new QComboBox(central);
    direction_->setObjectName("directionBox");
    direction_->setAccessibleName(tr("Direction"));
    direction_->addItem(tr("Towards the present"));
    direction_->addItem(tr("Into the past"));
    keepKeys(direction_, {Qt::Key_Space});
    connect(direction_, &QComboBox::currentIndexChanged, this, [this](int index) {
        playback_.setDirection(index == 1 ? Playback::Direction::Backwards
                                          : Playback::Direction::Forwards);
    });
    playRow->addWidget(group(strip, {playButton_, direction_}));

    auto* ageLabel = new QLabel(tr("A&ge:"), central);
    ageBox_ = new AgeBox(central);
    ageBox_->setObjectName("ageBox");
    ageBox_->setAccessibleName(tr("Age in millions of years"));
    ageBox_->setRange(0, int(map::oldestAge));
    ageBox_->setSuffix(tr(" Ma"));
    // The age goes to the map when it is typed whole: Enter, or the focus leaving the box.
    ageBox_->setKeyboardTracking(false);
    keepKeys(ageBox_, {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End});
    leaveKeys(ageBox_, {Qt::Key_Space});
    ageLabel->setBuddy(ageBox_);
    connect(ageBox_, &QSpinBox::valueChanged, this, [this](int value) {
        if (value != std::lround(playback_.age()))
            playback_.setAge(value);
    });
    // An age past the model's span is not cut to its first digits as it is typed: it is taken
    // whole, and the model's oldest age is shown in its place, with a word why.
    static_cast<AgeBox*>(ageBox_)->onBeyondRange = [this](long typed) {
        showAgeMessage(beyondSpan(*info_, typed));
    };
    playRow->addWidget(group(strip, {ageLabel, ageBox_}));

    auto* speedLabel = new QLabel(tr("&Speed:"), central);
    speed_ = new QSpinBox(central);
    speed_->setObjectName("speedBox");
    speed_->setAccessibleName(tr("Speed in millions of years a second"));
    speed_->setRange(int(Playback::minimumSpeed), int(Playback::maximumSpeed));
    speed_->setValue(int(Playback::defaultSpeed));
    speed_->setSuffix(tr(" Myr/s"));
    keepKeys(speed_, {Qt::Key_PageUp, Qt::Key_PageDown});
    leaveKeys(speed_, {Qt::Key_Space});
    speedLabel->setBuddy(speed_);
    connect(speed_, &QSpinBox::valueChanged, this,
            [this](int value) { playback_.setSpeed(value); });
    playRow->addWidget(group(strip, {speedLabel, speed_}));

    auto* viewLabel = new QLabel(tr("Vie&w:"), central);
    projection_ = new QComboBox(central);
    projection_->setObjectName("projectionBox");
    projection_->setAccessibleName(tr("View"));
    projection_->addItem(tr("Map"));
    projection_->addItem(tr("Globe"));
    keepKeys(projection_, {Qt::Key_Space});
    viewLabel->setBuddy(projection_);
    playRow->addWidget(group(strip, {viewLabel, projection_}));

    auto* centreLabel = new QLabel(tr("&Centre:"), central);
    centre_ = new LongitudeBox(central);
    centre_->setObjectName("centreBox");
    centre_->setAccessibleName(tr("Centre longitude of the map, degrees east"));
    centre_->setValue(int(map_->centreLongitude()));
    keepKeys(centre_, {Qt::Key_PageUp, Qt::Key_PageDown});
    leaveKeys(centre_, {Qt::Key_Space});
    centreLabel->setBuddy(centre_);
    // The centre of the view shown: the map's centre meridian, or the longitude the globe
    // faces, which follows the globe as it is dragged.
    connect(centre_, &QSpinBox::valueChanged, this, [this](int value) {
        if (map_->projection() == MapView::Projection::Globe) {
            if (value != std::lround(map_->globeCentreLongitude()))
                map_->setGlobeCentre(value, map_->globeCentreLatitude());
        } else {
            map_->setCentreLongitude(value);
        }
    });
    connect(map_, &MapView::globeCentreChanged, this, [this](double lon, double) {
        if (map_->projection() != MapView::Projection::Globe)
            return;
        const QSignalBlocker blocker(centre_);
        centre_->setValue(int(std::lround(lon)));
    });
    connect(projection_, &QComboBox::currentIndexChanged, this, [this](int index) {
        const bool globe = index == 1;
        map_->setProjection(globe ? MapView::Projection::Globe : MapView::Projection::Map);
        const QSignalBlocker blocker(centre_);
        centre_->setValue(
            int(std::lround(globe ? map_->globeCentreLongitude() : map_->centreLongitude())));
        centre_->setAccessibleName(globe ? tr("Longitude the globe faces, degrees east")
                                         : tr("Centre longitude of the map, degrees east"));
    });
    playRow->addWidget(group(strip, {centreLabel, centre_}));
    layout->addWidget(strip);
    stripMessage_ = new ElidedLine(central);
    stripMessage_->setObjectName("stripMessage");
    stripMessage_->setTextFormat(Qt::PlainText);
    // A long line ends in an ellipsis at the window's edge rather than widening the window (the
    // whole of an event's line stands on the map).
    stripMessage_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    stripMessage_->setText(QStringLiteral(" "));
    stripMessage_->hide();
    layout->addWidget(stripMessage_);
    chrome_ = {slider_, ageLabel_, modelLabel_, presetStrip};
}

void ExplorerWindow::showModelError(const QString& reason) {
    auto* message = new QLabel(centralWidget());
    message->setObjectName("modelError");
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setTextFormat(Qt::PlainText);
    message->setText(tr("The plate model could not be read, so no map can be drawn.\n\n%1")
                         .arg(reason.isEmpty() ? tr("No reason was given.") : reason));
    auto* layout = new QVBoxLayout(centralWidget());
    layout->addWidget(message);
    for (QAction* action : std::as_const(timeActions_))
        action->setEnabled(false);
}

void ExplorerWindow::showAgeMessage(const QString& text) {
    statusBar()->showMessage(text, kLongMessageMs);
    ageMessage_ = text;
}

void ExplorerWindow::showAge(double ageMa) {
    // A word about the age shown goes once another is shown.
    if (!ageMessage_.isEmpty() && statusBar()->currentMessage() == ageMessage_)
        statusBar()->clearMessage();
    ageMessage_.clear();
    {
        const QSignalBlocker blocker(slider_);
        slider_->setValue(int(std::lround(ageMa)));
    }
    // Not while an age is being typed there.
    if (!ageBox_->hasFocus() || !playback_.isPlaying()) {
        const QSignalBlocker blocker(ageBox_);
        ageBox_->setValue(int(std::lround(ageMa)));
    }
    timeBar_->setAge(ageMa);
    map_->setAge(ageMa);
    if (heldAge_)
        showAgeOnMap();
    if (places_)
        places_->setAge(ageMa);
    const QString words = map::ageInWords(ageMa);
    ageLabel_->setText(words);
    describe(slider_, words);
    describe(timeBar_, words);
}

void ExplorerWindow::showPlaying(bool playing) {
    const QString text = playing ? tr("Pause") : tr("Play");
    playButton_->setText(text);
    playButton_->setAccessibleName(text);
    playButton_->setIcon(
        style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    playAction_->setText(playing ? tr("&Pause") : tr("&Play"));
    showAgeOnMap();
}

void ExplorerWindow::buildOverlayActions() {
    QMenu* view = menuBar()->findChild<QMenu*>(QStringLiteral("viewMenu"));
    view->addSeparator();
    auto toggle = [&](const QString& text, const QKeySequence& key, const char* name) {
        auto* action = view->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::toggled, this, &ExplorerWindow::showOverlays);
        return action;
    };
    todayCoastsAction_ = toggle(tr("&Today's Coasts"), Qt::Key_T, "todayCoasts");
    todayCoastsAction_->setToolTip(
        tr("The present-day coastlines where they lie now, faint over any age"));
    latitudesAction_ = toggle(tr("&Latitudes"), Qt::Key_L, "latitudes");
    latitudesAction_->setToolTip(
        tr("The tropics and the polar circles at today's latitudes (%1° and %2°), and the "
           "parallels' latitudes at the map's edge")
            .arg(map::LatitudesLayer::kTropic)
            .arg(map::LatitudesLayer::kPolarCircle));
    legendAction_ = toggle(tr("Le&gend"), Qt::Key_K, "legend");
    legendAction_->setToolTip(tr("A key of the symbols shown on the map"));
}

void ExplorerWindow::showOverlays() {
    if (!map_)
        return;
    exporting::Overlays overlays;
    overlays.todayCoasts = todayCoastsAction_->isChecked();
    overlays.latitudes = latitudesAction_->isChecked();
    overlays.legend = legendAction_->isChecked();
    map_->setOverlays(overlays);
}

void ExplorerWindow::listEvents() {
    if (!eventsMenu_)
        return;
    eventsMenu_->clear();
    for (const map::Event* event : map::eventsWithin(info_->span)) {
        //: An event in the Time menu's list: its age in millions of years, then its line.
        auto* action = eventsMenu_->addAction(
            tr("%1 Ma: %2").arg(QLocale().toString(event->age), event->line()));
        action->setData(event->key);
        connect(action, &QAction::triggered, this, [this, event] { goToEvent(*event); });
    }
    eventsMenu_->setEnabled(!eventsMenu_->isEmpty());
}

const map::Event* ExplorerWindow::eventBeyond(bool older) const {
    const double age = playback_.age();
    const std::vector<const map::Event*> within = map::eventsWithin(info_->span);
    // Oldest first: the older one nearest is the last older than the age, the younger one the
    // first younger.
    const map::Event* found = nullptr;
    for (const map::Event* event : within) {
        if (older && event->age > age + 1e-9)
            found = event;
        if (!older && event->age < age - 1e-9)
            return event;
    }
    return found;
}

void ExplorerWindow::goToEvent(const map::Event& event) {
    if (!map_ || event.age > info_->span)
        return;
    playback_.pause();
    playback_.setAge(event.age);
    showAgeMessage(eventLines(event));
    showEventOnMap(event);
}

QString ExplorerWindow::eventLines(const map::Event& event) const {
    // Events of the same moment are said together (the Chicxulub impact and the end-Cretaceous
    // extinction), the one gone to first.
    QStringList lines{
        tr("%1 million years ago: %2").arg(QLocale().toString(event.age), event.line())};
    for (const map::Event* other : map::eventsWithin(info_->span))
        if (other != &event && std::abs(other->age - event.age) < 0.5)
            lines << tr("%1 million years ago: %2")
                         .arg(QLocale().toString(other->age), other->line());
    return lines.join(QStringLiteral("  "));
}

void ExplorerWindow::showEventOnMap(const map::Event& event) {
    // In full screen, where there is no status bar to read, the line stands on the map too.
    if (!fullScreen_)
        return;
    heldAge_ = playback_.age();
    setAgeOnMapLine(event.line());
}

std::vector<double> ExplorerWindow::eventStops() const {
    return map::eventAges(info_->span);
}

void ExplorerWindow::stepBy(double myr) {
    // A step lands on the next whole Myr that way, so that stepping after
    // playing lines up with the slider again.
    const double age = playback_.age();
    playback_.setAge(myr > 0 ? std::floor(age) + myr : std::ceil(age) + myr);
}

// Kept under the program's name, in the explorer's own group.
namespace {

constexpr auto kOrganisation = "Pangeo";
constexpr auto kApplication = "Pangeo";

QSettings settings() {
    return QSettings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
}

// A finite number within lo..hi, or none.
std::optional<double> numberIn(const QVariant& value, double lo, double hi) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number) || number < lo || number > hi)
        return std::nullopt;
    return number;
}

// A value kept as true or false; none for anything else.
std::optional<bool> flag(const QVariant& value) {
    const QString text = value.toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

// The built-in place a pin was kept for, by its name, country and coordinates.
const places::Place* builtInPlace(const QString& name, const QString& country, double lat,
                                  double lon) {
    for (const places::Place& place : places::builtInPlaces())
        if (place.name == name && place.country == country && place.lat == lat && place.lon == lon)
            return &place;
    return nullptr;
}

} // namespace

void ExplorerWindow::remember() {
    if (remembered_)
        return;
    remembered_ = true;
    restoreSettings();
}

void ExplorerWindow::closeEvent(QCloseEvent* event) {
    if (remembered_)
        saveSettings();
    QMainWindow::closeEvent(event);
}

void ExplorerWindow::saveSettings() const {
    QSettings kept = settings();
    kept.beginGroup(QStringLiteral("explorer"));
    kept.setValue(QStringLiteral("geometry"), saveGeometry());
    kept.setValue(QStringLiteral("fullScreen"), fullScreen_);
    kept.setValue(QStringLiteral("textScale"), textScale_);
    if (!map_) {
        kept.endGroup();
        return;
    }
    kept.setValue(QStringLiteral("model"), info_->id);
    const bool globe = map_->projection() == MapView::Projection::Globe;
    kept.setValue(QStringLiteral("view"), globe ? QStringLiteral("globe") : QStringLiteral("map"));
    kept.setValue(QStringLiteral("centre"), map_->centreLongitude());
    kept.setValue(QStringLiteral("globeLongitude"), map_->globeCentreLongitude());
    kept.setValue(QStringLiteral("globeLatitude"), map_->globeCentreLatitude());
    kept.setValue(QStringLiteral("places"), !places_->isHidden());
    kept.setValue(QStringLiteral("ageOnMap"), ageOnMapAction_->isChecked());
    kept.setValue(QStringLiteral("repeat"), playback_.loops());
    // The stretch play runs over, none for the whole span.
    if (const std::optional<Playback::Range> range = playback_.range()) {
        kept.setValue(QStringLiteral("playFrom"), range->older);
        kept.setValue(QStringLiteral("playUpTo"), range->younger);
    } else {
        kept.remove(QStringLiteral("playFrom"));
        kept.remove(QStringLiteral("playUpTo"));
    }
    kept.setValue(QStringLiteral("pauseAtPictures"), stopsAction_->isChecked());
    kept.setValue(QStringLiteral("pauseAtEvents"), eventStopsAction_->isChecked());
    const PinModel& pins = map_->pinModel();
    kept.beginWriteArray(QStringLiteral("pins"), pins.size());
    for (int i = 0; i < pins.size(); ++i) {
        kept.setArrayIndex(i);
        const places::Pin& pin = pins.pin(i);
        kept.setValue(QStringLiteral("label"), pin.label());
        kept.setValue(QStringLiteral("longitude"), pin.presentDay().lon);
        kept.setValue(QStringLiteral("latitude"), pin.presentDay().lat);
        kept.setValue(QStringLiteral("track"), pins.trackShown(i));
        if (const std::optional<places::Place>& place = pins.place(i)) {
            kept.setValue(QStringLiteral("place"), place->name);
            kept.setValue(QStringLiteral("country"), place->country);
            kept.setValue(QStringLiteral("placeLatitude"), place->lat);
            kept.setValue(QStringLiteral("placeLongitude"), place->lon);
        }
    }
    kept.endArray();
    kept.endGroup();
}

void ExplorerWindow::restoreSettings() {
    QSettings kept = settings();
    kept.beginGroup(QStringLiteral("explorer"));
    const QVariant geometry = kept.value(QStringLiteral("geometry"));
    if (geometry.typeId() == QMetaType::QByteArray)
        restoreGeometry(geometry.toByteArray());
    if (const auto scale = numberIn(kept.value(QStringLiteral("textScale")), 100, 250))
        setTextScale(int(std::lround(*scale)));
    if (!map_)
        return;
    if (const drift::ModelInfo* info =
            drift::Catalogue::find(kept.value(QStringLiteral("model")).toString());
        info && info != info_)
        setModel(*info);
    const QString view = kept.value(QStringLiteral("view")).toString();
    if (const auto centre = numberIn(kept.value(QStringLiteral("centre")), -180, 180))
        map_->setCentreLongitude(*centre);
    const auto lon = numberIn(kept.value(QStringLiteral("globeLongitude")), -180, 180);
    const auto lat = numberIn(kept.value(QStringLiteral("globeLatitude")), -90, 90);
    if (lon && lat)
        map_->setGlobeCentre(*lon, *lat);
    if (view == QLatin1String("globe") || view == QLatin1String("map"))
        projection_->setCurrentIndex(view == QLatin1String("globe") ? 1 : 0);
    {
        // The box shows the centre of the view restored.
        const QSignalBlocker blocker(centre_);
        const bool globe = map_->projection() == MapView::Projection::Globe;
        centre_->setValue(
            int(std::lround(globe ? map_->globeCentreLongitude() : map_->centreLongitude())));
    }
    if (const auto shown = flag(kept.value(QStringLiteral("places"))))
        places_->setVisible(*shown);
    if (const auto on = flag(kept.value(QStringLiteral("ageOnMap"))))
        ageOnMapAction_->setChecked(*on);
    if (const auto on = flag(kept.value(QStringLiteral("repeat"))))
        playback_.setLoop(*on);
    // Kept for another model perhaps: play takes what of it lies within this model's span.
    const auto from = numberIn(kept.value(QStringLiteral("playFrom")), 0, 1e6);
    const auto upTo = numberIn(kept.value(QStringLiteral("playUpTo")), 0, 1e6);
    if (from && upTo)
        playback_.setRange(*from, *upTo);
    if (const auto on = flag(kept.value(QStringLiteral("pauseAtPictures"))); on && *on)
        stopsAction_->trigger();
    if (const auto on = flag(kept.value(QStringLiteral("pauseAtEvents"))); on && *on)
        eventStopsAction_->trigger();

    const drift::Model& model = *map_->model();
    PinModel& pins = map_->pinModel();
    const int count = std::min(kept.beginReadArray(QStringLiteral("pins")), places::kMaxPins);
    for (int i = 0; i < count; ++i) {
        kept.setArrayIndex(i);
        const auto pinLon = numberIn(kept.value(QStringLiteral("longitude")), -180, 180);
        const auto pinLat = numberIn(kept.value(QStringLiteral("latitude")), -90, 90);
        if (!pinLon || !pinLat)
            continue;
        const QString label =
            kept.value(QStringLiteral("label")).toString().left(places::kMaxNameLength);
        std::optional<places::Place> place;
        if (const auto placeLat = numberIn(kept.value(QStringLiteral("placeLatitude")), -90, 90),
            placeLon = numberIn(kept.value(QStringLiteral("placeLongitude")), -180, 180);
            placeLat && placeLon)
            if (const places::Place* found = builtInPlace(
                    kept.value(QStringLiteral("place")).toString(),
                    kept.value(QStringLiteral("country")).toString(), *placeLat, *placeLon))
                place = *found;
        const PinModel::AddResult added =
            place ? pins.add(places::Pin::at(model, *place), place)
                  : pins.add(places::Pin::at(model, {*pinLon, *pinLat}, label));
        if (added.outcome != PinModel::Outcome::Added)
            continue;
        if (!label.isEmpty() && pins.pin(added.index).label() != label)
            pins.rename(added.index, label);
        if (const auto track = flag(kept.value(QStringLiteral("track"))); track && *track)
            pins.setTrackShown(added.index, true);
    }
    kept.endArray();
    if (const auto on = flag(kept.value(QStringLiteral("fullScreen"))); on && *on)
        setFullScreen(true);
    kept.endGroup();
}

} // namespace explorer
