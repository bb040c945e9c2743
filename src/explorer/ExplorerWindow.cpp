#include "explorer/ExplorerWindow.h"

#include "explorer/LongitudeBox.h"
#include "explorer/MapView.h"
#include "explorer/OnScreen.h"
#include "explorer/PlacesPanel.h"
#include "explorer/SaveMap.h"
#include "explorer/TimeBar.h"
#include "map/Boundaries.h"
#include "map/GeologicTime.h"
#include "map/LatitudesLayer.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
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
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>

#include <cmath>
#include <exception>
#include <functional>

namespace explorer {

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
    buildViewMenu();
    buildBoundaryAction();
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

    connect(&playback_, &Playback::ageChanged, this, &ExplorerWindow::showAge);
    connect(&playback_, &Playback::playingChanged, this, &ExplorerWindow::showPlaying);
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
        view = menuBar()->addMenu(tr("Vi&ew"));
        view->setObjectName(QStringLiteral("viewMenu"));
    }
    view->addSeparator();
    boundariesAction_ = view->addAction(tr("Plate &boundaries"));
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
    oldestAction_->setText(
        tr("Old&est, %n million years ago", nullptr, static_cast<int>(std::lround(info_->span))));
    checkModelActions();
}

void ExplorerWindow::buildActions() {
    addFileMenu(this);
    // F10 opens the menu bar at its first menu, as on other desktops.
    auto* menus = new QAction(this);
    menus->setObjectName("openMenuBar");
    menus->setShortcut(Qt::Key_F10);
    menus->setShortcutContext(Qt::WindowShortcut);
    connect(menus, &QAction::triggered, this, [this] {
        if (menuBar()->actions().isEmpty())
            return;
        menuBar()->setFocus(Qt::ShortcutFocusReason);
        menuBar()->setActiveAction(menuBar()->actions().constFirst());
    });
    addAction(menus);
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

    auto* presetRow = new QHBoxLayout;
    presetRow->addStretch();
    for (std::size_t i = 0; i < presets().size(); ++i) {
        const Preset& preset = presets()[i];
        auto* button = new QPushButton(presetLabel(preset), central);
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
        presetRow->addWidget(button);
    }
    presetRow->addStretch();
    layout->addLayout(presetRow);

    auto* playRow = new QHBoxLayout;
    playButton_ = new QPushButton(central);
    playButton_->setObjectName("playButton");
    playButton_->setAccessibleName(tr("Play"));
    keepKeys(playButton_, {Qt::Key_Space});
    connect(playButton_, &QPushButton::clicked, &playback_, &Playback::togglePlaying);
    playRow->addWidget(playButton_);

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
    playRow->addWidget(direction_);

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
    playRow->addWidget(ageLabel);
    playRow->addWidget(ageBox_);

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
    playRow->addWidget(speedLabel);
    playRow->addWidget(speed_);
    playRow->addStretch();

    auto* viewLabel = new QLabel(tr("&View:"), central);
    projection_ = new QComboBox(central);
    projection_->setObjectName("projectionBox");
    projection_->setAccessibleName(tr("View"));
    projection_->addItem(tr("Map"));
    projection_->addItem(tr("Globe"));
    keepKeys(projection_, {Qt::Key_Space});
    viewLabel->setBuddy(projection_);
    playRow->addWidget(viewLabel);
    playRow->addWidget(projection_);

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
    playRow->addWidget(centreLabel);
    playRow->addWidget(centre_);
    layout->addLayout(playRow);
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
}

void ExplorerWindow::buildViewMenu() {
    auto* view = menuBar()->addMenu(tr("Vi&ew"));
    view->setObjectName(QStringLiteral("viewMenu"));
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
    // Events of the same moment are said together (the Chicxulub impact and the end-Cretaceous
    // extinction), the one gone to first.
    QStringList lines{
        tr("%1 million years ago: %2").arg(QLocale().toString(event.age), event.line())};
    for (const map::Event* other : map::eventsWithin(info_->span))
        if (other != &event && std::abs(other->age - event.age) < 0.5)
            lines << tr("%1 million years ago: %2")
                         .arg(QLocale().toString(other->age), other->line());
    showAgeMessage(lines.join(QStringLiteral("  ")));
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

} // namespace explorer
