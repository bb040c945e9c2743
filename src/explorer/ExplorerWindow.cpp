#include "explorer/ExplorerWindow.h"

#include "explorer/MapView.h"
#include "explorer/PlacesPanel.h"
#include "explorer/SaveMap.h"
#include "explorer/TimeBar.h"
#include "map/GeologicTime.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>

#include <cmath>
#include <exception>

namespace explorer {

namespace {

constexpr Preset presetTable[] = {
    {"Present", 0}, {"Cretaceous", 65}, {"Jurassic", 135}, {"Triassic", 200}, {"Permian", 225},
};

// Keeps keys that a control uses itself from the window's shortcuts while it
// has the focus: a shortcut is only looked up when the focused widget does not
// claim the key first.
class KeepKeys : public QObject {
public:
    KeepKeys(QObject* parent, QList<int> keys) : QObject(parent), m_keys(std::move(keys)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() == Qt::NoModifier && m_keys.contains(key->key())) {
                event->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<int> m_keys;
};

void keepKeys(QWidget* widget, QList<int> keys) {
    widget->installEventFilter(new KeepKeys(widget, std::move(keys)));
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

ExplorerWindow::ExplorerWindow(const ModelLoader& loader, QWidget* parent)
    : ExplorerWindow(loader, drift::Catalogue::defaultModel(), parent) {}

ExplorerWindow::ExplorerWindow(const drift::ModelInfo& info, QWidget* parent)
    : ExplorerWindow([&info]() -> const drift::Model& { return drift::Catalogue::model(info); },
                     info, parent) {}

ExplorerWindow::ExplorerWindow(const ModelLoader& loader, const drift::ModelInfo& info,
                               QWidget* parent)
    : QMainWindow(parent), m_info(&info) {
    setWindowTitle(tr("Pangeo Explorer"));
    setObjectName("explorerWindow");
    resize(900, 700);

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
    m_map->setModel(model);
    m_places = new PlacesPanel(m_map, *model, this);
    addDockWidget(Qt::RightDockWidgetArea, m_places);
    // Made now, so that the map does not shrink under the pointer when the first message comes.
    statusBar();
    connect(m_map, &MapView::message, this,
            [this](const QString& text) { statusBar()->showMessage(text, 8000); });

    connect(&m_playback, &Playback::ageChanged, this, &ExplorerWindow::showAge);
    connect(&m_playback, &Playback::playingChanged, this, &ExplorerWindow::showPlaying);
    connect(&m_playback, &Playback::directionChanged, this, [this](Playback::Direction d) {
        const bool backwards = d == Playback::Direction::Backwards;
        const QSignalBlocker blocker(m_direction);
        m_direction->setCurrentIndex(backwards ? 1 : 0);
        m_backwardsAction->setChecked(backwards);
    });
    m_slider->setRange(0, int(std::lround(m_info->span)));
    m_timeBar->setSpan(m_info->span);
    m_map->setOldestAge(m_info->span);
    m_playback.setOldestAge(m_info->span);
    showModelInfo();
    showAge(m_playback.age());
    showPlaying(false);
    m_slider->setFocus();
}

void ExplorerWindow::buildModelMenu() {
    m_modelMenu = menuBar()->addMenu(tr("&Model"));
    m_modelActions = new QActionGroup(this);
    m_compareActions = new QActionGroup(this);
    for (const drift::ModelInfo& info : drift::Catalogue::models()) {
        QAction* action = m_modelMenu->addAction(info.title);
        action->setObjectName(QStringLiteral("model_") + info.id);
        action->setCheckable(true);
        action->setToolTip(info.citation);
        action->setData(info.id);
        m_modelActions->addAction(action);
        connect(action, &QAction::triggered, this, [this, &info] { setModel(info); });
    }
    m_modelMenu->addSeparator();
    QMenu* compare = m_modelMenu->addMenu(tr("&Compare with…"));
    QAction* none = compare->addAction(tr("&Nothing"));
    none->setObjectName(QStringLiteral("compare_none"));
    none->setCheckable(true);
    m_compareActions->addAction(none);
    connect(none, &QAction::triggered, this, [this] { setCompareModel(nullptr); });
    for (const drift::ModelInfo& info : drift::Catalogue::models()) {
        QAction* action = compare->addAction(info.title);
        action->setObjectName(QStringLiteral("compare_") + info.id);
        action->setCheckable(true);
        action->setToolTip(info.citation);
        action->setData(info.id);
        m_compareActions->addAction(action);
        connect(action, &QAction::triggered, this, [this, &info] { setCompareModel(&info); });
    }
    checkModelActions();
}

void ExplorerWindow::checkModelActions() {
    if (!m_modelActions)
        return;
    for (QAction* action : m_modelActions->actions())
        action->setChecked(action->data().toString() == m_info->id);
    for (QAction* action : m_compareActions->actions())
        action->setChecked(m_compareInfo ? action->data().toString() == m_compareInfo->id
                                         : action->data().isNull());
}

bool ExplorerWindow::setModel(const drift::ModelInfo& info) {
    if (!m_map)
        return false;
    if (&info == m_info) {
        checkModelActions();
        return true;
    }
    const drift::Model* model = nullptr;
    try {
        model = &drift::Catalogue::model(info);
    } catch (const std::exception& e) {
        statusBar()->showMessage(
            tr("%1 could not be read: %2").arg(info.title, QString::fromLocal8Bit(e.what())));
        checkModelActions();
        return false;
    }
    const double before = m_playback.age();
    m_info = &info;
    // The panel first, so that the pins the map view makes again are described on their model.
    m_places->setModel(*model);
    m_map->setModel(model);
    m_slider->setRange(0, int(std::lround(info.span)));
    m_timeBar->setSpan(info.span);
    m_map->setOldestAge(info.span);
    m_playback.setOldestAge(info.span);
    showModelInfo();
    showAge(m_playback.age());
    if (before > info.span)
        statusBar()->showMessage(
            tr("%1 reaches back to %2 million years ago: shown at its oldest age, not at %3.")
                .arg(info.shortCitation)
                .arg(info.span)
                .arg(std::lround(before)));
    else
        statusBar()->showMessage(tr("Plate model: %1").arg(info.title), 8000);
    return true;
}

bool ExplorerWindow::setCompareModel(const drift::ModelInfo* info) {
    if (!m_map)
        return false;
    const drift::Model* model = nullptr;
    if (info) {
        try {
            model = &drift::Catalogue::model(*info);
        } catch (const std::exception& e) {
            statusBar()->showMessage(
                tr("%1 could not be read: %2").arg(info->title, QString::fromLocal8Bit(e.what())));
            checkModelActions();
            return false;
        }
    }
    m_compareInfo = info;
    m_compareModel = model;
    showModelInfo();
    return true;
}

void ExplorerWindow::showModelInfo() {
    setWindowTitle(tr("Pangeo Explorer — %1").arg(m_info->shortCitation));
    QString text = tr("Plate model: %1").arg(m_info->citation);
    if (m_compareInfo) {
        m_map->setCompareModel(m_compareModel, m_info->shortCitation, m_compareInfo->shortCitation);
        text += QLatin1Char('\n') + tr("Outlined: %1").arg(m_compareInfo->citation);
    } else {
        m_map->setCompareModel(nullptr);
    }
    m_modelLabel->setText(text);
    m_oldestAction->setText(tr("Old&est, %1 million years ago").arg(m_info->span));
    checkModelActions();
}

void ExplorerWindow::buildActions() {
    addFileMenu(this);
    auto* timeMenu = menuBar()->addMenu(tr("&Time"));
    auto add = [&](QMenu* menu, const QString& text, const QKeySequence& key, auto slot) {
        auto* action = new QAction(text, this);
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        menu->addAction(action);
        addAction(action);
        m_timeActions.append(action);
        return action;
    };

    m_playAction =
        add(timeMenu, tr("&Play"), Qt::Key_Space, [this] { m_playback.togglePlaying(); });
    m_backwardsAction = add(timeMenu, tr("Play into the p&ast"), {}, [this](bool checked) {
        m_playback.setDirection(checked ? Playback::Direction::Backwards
                                        : Playback::Direction::Forwards);
    });
    m_backwardsAction->setCheckable(true);
    timeMenu->addSeparator();
    add(timeMenu, tr("1 Myr &older"), Qt::Key_Left, [this] { stepBy(1); });
    add(timeMenu, tr("1 Myr &younger"), Qt::Key_Right, [this] { stepBy(-1); });
    add(timeMenu, tr("10 Myr o&lder"), Qt::Key_PageUp, [this] { stepBy(10); });
    add(timeMenu, tr("10 Myr yo&unger"), Qt::Key_PageDown, [this] { stepBy(-10); });
    m_oldestAction = add(timeMenu, tr("Old&est, %1 million years ago").arg(map::oldestAge),
                         Qt::Key_Home, [this] { m_playback.setAge(m_playback.oldestAge()); });
    add(timeMenu, tr("Present &day"), Qt::Key_End, [this] { m_playback.setAge(0); });
    timeMenu->addSeparator();
    for (std::size_t i = 0; i < presets().size(); ++i) {
        const Preset& preset = presets()[i];
        add(timeMenu, tr("&%1 %2").arg(i + 1).arg(preset.name), Qt::Key_1 + int(i),
            [this, age = preset.age] { m_playback.setAge(age); });
    }
    timeMenu->addSeparator();
    auto* close = new QAction(tr("&Close"), this);
    close->setShortcut(QKeySequence::Close);
    connect(close, &QAction::triggered, this, &QWidget::close);
    timeMenu->addAction(close);
    addAction(close);
}

void ExplorerWindow::buildControls(QWidget* central) {
    auto* layout = new QVBoxLayout(central);

    m_map = new MapView(central);
    m_map->setAccessibleName(tr("Map of the continents"));
    layout->addWidget(m_map, 1);

    m_slider = new QSlider(Qt::Horizontal, central);
    m_slider->setObjectName("ageSlider");
    m_slider->setAccessibleName(tr("Age in millions of years"));
    m_slider->setRange(0, int(map::oldestAge));
    // Older to the left, as on the time bar below it.
    m_slider->setInvertedAppearance(true);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(10);
    layout->addWidget(m_slider);
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        if (value != std::lround(m_playback.age()))
            m_playback.setAge(value);
    });

    m_timeBar = new TimeBar(central);
    m_timeBar->setObjectName("timeBar");
    layout->addWidget(m_timeBar);
    connect(m_timeBar, &TimeBar::ageRequested, &m_playback, &Playback::setAge);

    m_ageLabel = new QLabel(central);
    m_ageLabel->setObjectName("ageLabel");
    m_ageLabel->setAlignment(Qt::AlignCenter);
    QFont big = m_ageLabel->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    m_ageLabel->setFont(big);
    layout->addWidget(m_ageLabel);

    m_modelLabel = new QLabel(central);
    m_modelLabel->setObjectName("modelLabel");
    m_modelLabel->setAlignment(Qt::AlignCenter);
    m_modelLabel->setWordWrap(true);
    m_modelLabel->setTextFormat(Qt::PlainText);
    QFont small = m_modelLabel->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_modelLabel->setFont(small);
    layout->addWidget(m_modelLabel);

    auto* presetRow = new QHBoxLayout;
    presetRow->addStretch();
    for (std::size_t i = 0; i < presets().size(); ++i) {
        const Preset& preset = presets()[i];
        auto* button = new QPushButton(QString::fromLatin1(preset.name), central);
        button->setObjectName(QStringLiteral("preset%1").arg(i + 1));
        button->setAccessibleName(QString::fromLatin1(preset.name));
        const QString what = preset.age == 0
                                 ? tr("Go to the present day (%1)").arg(i + 1)
                                 : tr("Go to %1 million years ago, the main window's %2 map (%3)")
                                       .arg(preset.age)
                                       .arg(preset.name)
                                       .arg(i + 1);
        button->setToolTip(what);
        button->setAccessibleDescription(what);
        keepKeys(button, {Qt::Key_Space});
        connect(button, &QPushButton::clicked, this,
                [this, age = preset.age] { m_playback.setAge(age); });
        presetRow->addWidget(button);
    }
    presetRow->addStretch();
    layout->addLayout(presetRow);

    auto* playRow = new QHBoxLayout;
    m_playButton = new QPushButton(central);
    m_playButton->setObjectName("playButton");
    m_playButton->setAccessibleName(tr("Play"));
    keepKeys(m_playButton, {Qt::Key_Space});
    connect(m_playButton, &QPushButton::clicked, &m_playback, &Playback::togglePlaying);
    playRow->addWidget(m_playButton);

    m_direction = new QComboBox(central);
    m_direction->setObjectName("directionBox");
    m_direction->setAccessibleName(tr("Direction"));
    m_direction->addItem(tr("Towards the present"));
    m_direction->addItem(tr("Into the past"));
    keepKeys(m_direction, {Qt::Key_Space});
    connect(m_direction, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_playback.setDirection(index == 1 ? Playback::Direction::Backwards
                                           : Playback::Direction::Forwards);
    });
    playRow->addWidget(m_direction);

    auto* speedLabel = new QLabel(tr("&Speed:"), central);
    m_speed = new QSpinBox(central);
    m_speed->setObjectName("speedBox");
    m_speed->setAccessibleName(tr("Speed in millions of years a second"));
    m_speed->setRange(int(Playback::minimumSpeed), int(Playback::maximumSpeed));
    m_speed->setValue(int(Playback::defaultSpeed));
    m_speed->setSuffix(tr(" Myr/s"));
    keepKeys(m_speed, {Qt::Key_PageUp, Qt::Key_PageDown});
    speedLabel->setBuddy(m_speed);
    connect(m_speed, &QSpinBox::valueChanged, this,
            [this](int value) { m_playback.setSpeed(value); });
    playRow->addWidget(speedLabel);
    playRow->addWidget(m_speed);
    playRow->addStretch();

    auto* viewLabel = new QLabel(tr("&View:"), central);
    m_projection = new QComboBox(central);
    m_projection->setObjectName("projectionBox");
    m_projection->setAccessibleName(tr("View"));
    m_projection->addItem(tr("Map"));
    m_projection->addItem(tr("Globe"));
    keepKeys(m_projection, {Qt::Key_Space});
    viewLabel->setBuddy(m_projection);
    playRow->addWidget(viewLabel);
    playRow->addWidget(m_projection);

    auto* centreLabel = new QLabel(tr("&Centre:"), central);
    m_centre = new QSpinBox(central);
    m_centre->setObjectName("centreBox");
    m_centre->setAccessibleName(tr("Centre longitude of the map, degrees east"));
    m_centre->setRange(-180, 180);
    m_centre->setValue(int(m_map->centreLongitude()));
    m_centre->setSuffix(tr("° E"));
    m_centre->setWrapping(true);
    keepKeys(m_centre, {Qt::Key_PageUp, Qt::Key_PageDown});
    centreLabel->setBuddy(m_centre);
    connect(m_centre, &QSpinBox::valueChanged, m_map, &MapView::setCentreLongitude);
    connect(m_projection, &QComboBox::currentIndexChanged, this, [this](int index) {
        const bool globe = index == 1;
        m_map->setProjection(globe ? MapView::Projection::Globe : MapView::Projection::Map);
        m_centre->setEnabled(!globe);
    });
    playRow->addWidget(centreLabel);
    playRow->addWidget(m_centre);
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
    for (QAction* action : std::as_const(m_timeActions))
        action->setEnabled(false);
}

void ExplorerWindow::showAge(double ageMa) {
    {
        const QSignalBlocker blocker(m_slider);
        m_slider->setValue(int(std::lround(ageMa)));
    }
    m_timeBar->setAge(ageMa);
    m_map->setAge(ageMa);
    if (m_places)
        m_places->setAge(ageMa);
    const QString words = map::ageInWords(ageMa);
    m_ageLabel->setText(words);
    describe(m_slider, words);
    describe(m_timeBar, words);
}

void ExplorerWindow::showPlaying(bool playing) {
    const QString text = playing ? tr("Pause") : tr("Play");
    m_playButton->setText(text);
    m_playButton->setAccessibleName(text);
    m_playButton->setIcon(
        style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    m_playAction->setText(playing ? tr("&Pause") : tr("&Play"));
}

void ExplorerWindow::stepBy(double myr) {
    // A step lands on the next whole Myr that way, so that stepping after
    // playing lines up with the slider again.
    const double age = m_playback.age();
    m_playback.setAge(myr > 0 ? std::floor(age) + myr : std::ceil(age) + myr);
}

} // namespace explorer
