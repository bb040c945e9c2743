// The explorer: the continents at any age from oldestAge to the present,
// drawn live, with a time control that plays the drift.
#pragma once

#include "explorer/ModelSource.h"
#include "explorer/Playback.h"

#include "drift/qt/catalogue.h"
#include "map/Events.h"

#include <QFont>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <optional>
#include <span>
#include <vector>

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QSpinBox;

namespace explorer {

class ElidedLine;
class MapView;
class PlacesPanel;
class TimeBar;

// The five maps of the main window, in its order; keys 1 to 5 jump to them.
struct Preset {
    const char* name;
    double age;
};
std::span<const Preset> presets();
// A preset's button, "65 Ma" ("Present" for the present day), and its words in full,
// "65 million years ago".
QString presetLabel(const Preset& preset);
QString presetTitle(const Preset& preset);

class ExplorerWindow : public QMainWindow {
    Q_OBJECT
public:
    // Reads the model through loader; when that fails the window says why
    // in place of the map and offers nothing to play.
    explicit ExplorerWindow(const ModelLoader& loader = builtInModel, QWidget* parent = nullptr);
    // Opens on the catalogue's model `info` (one of drift::Catalogue::models()).
    explicit ExplorerWindow(const drift::ModelInfo& info, QWidget* parent = nullptr);

    // The catalogue's entry for the model shown (the default model's for a window opened on a
    // loader of its own).
    const drift::ModelInfo& modelInfo() const { return *info_; }
    // Shows the model of `info` (one of drift::Catalogue::models()), loading it the first time.
    // The age stays where the new model reaches it, else goes to the model's oldest age, and
    // the status bar says so; the pins are made again on the new model. Answers false, with the
    // reason in the status bar, when the model cannot be read: the model shown stays.
    bool setModel(const drift::ModelInfo& info);
    // Outlines the land of a second model over the map, or none for nullptr. Answers false, with
    // the reason in the status bar, when it cannot be read.
    bool setCompareModel(const drift::ModelInfo* info);
    const drift::ModelInfo* compareInfo() const { return compareInfo_; }

    Playback& playback() { return playback_; }
    double age() const { return playback_.age(); }
    // Null when the model could not be read.
    MapView* mapView() const { return map_; }
    // The View menu's switch of the plate boundaries; null when the model could not be read.
    QAction* boundariesAction() const { return boundariesAction_; }
    PlacesPanel* placesPanel() const { return places_; }
    // The box where an exact age is typed; null when the model could not be read.
    QSpinBox* ageBox() const { return ageBox_; }
    QSpinBox* centreBox() const { return centre_; }
    TimeBar* timeBar() const { return timeBar_; }

    // Goes to the age of an event (pausing play there) and says its line in the status bar.
    void goToEvent(const map::Event& event);
    // The ages of the events marked within the model's span, oldest first: where play may pause.
    std::vector<double> eventStops() const;
    // The View menu's switches: today's coasts, the latitudes, the key.
    QAction* todayCoastsAction() const { return todayCoastsAction_; }
    QAction* latitudesAction() const { return latitudesAction_; }
    QAction* legendAction() const { return legendAction_; }

    // Full screen (F11, View → Full Screen; Esc leaves it): the map, the time bar and one slim
    // strip of controls with the status bar's line under it; the menus, the status bar and the
    // rest go. The Places panel stays as it is, shown or hidden with F9.
    void setFullScreen(bool on);
    bool fullScreen() const { return fullScreen_; }

    // How large the type is, in percent, for the back of a room: the map's lettering, the pins'
    // names, the time bar and the controls together. One of textScales(); Ctrl+plus and
    // Ctrl+minus step through them, Ctrl+0 goes back to 100.
    static constexpr std::array<int, 6> textScales() { return {100, 125, 150, 175, 200, 250}; }
    int textScale() const { return textScale_; }
    // Takes the nearest step within 100..250.
    void setTextScale(int percent);

    // The age and its period lettered large on the map: while playing (and paused at a stop),
    // and always when asked (View → Age on Map). `line`, when given, is lettered under them.
    void setAgeOnMapLine(const QString& line);
    const QString& ageOnMapLine() const { return ageOnMapLine_; }

    // The boxes of the stretch played, oldest first ("From", "Up to").
    QSpinBox* fromBox() const { return fromBox_; }
    QSpinBox* toBox() const { return toBox_; }
    // The ages play pauses at, as asked: the five pictures' (Time → Pause at the Five Pictures'
    // Ages), none otherwise.
    std::vector<double> stopAges() const;

    // Named so that tests and menus can find them.
    QAction* fullScreenAction() const { return fullScreenAction_; }
    QAction* placesAction() const { return placesAction_; }
    QAction* ageOnMapAction() const { return ageOnMapAction_; }
    QAction* loopAction() const { return loopAction_; }
    QAction* stopAtPicturesAction() const { return stopsAction_; }
    QAction* stopAtEventsAction() const { return eventStopsAction_; }

    // From now on the window is remembered when closed and opened as it was left: its place
    // and size, full screen, the type's size, the model, the view and its centre, the Places
    // panel, the pins and their tracks, and how play runs. Reads what was kept now; a value
    // that cannot be read is left at its default.
    void remember();
    // What remember() keeps, written now.
    void saveSettings() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // F10: the menu bar at its first menu, shown for the while in full screen.
    void openMenuBar();
    // A menu of the bar closed, or the bar let the keyboard go: a bar lent in full screen is
    // hidden again once none of its menus is open.
    void menuBarLeft();
    void restoreSettings();
    void buildViewMenu();
    void showChrome();
    void showAgeOnMap();
    void showRange();
    void setRangeFromBoxes();
    ExplorerWindow(const ModelLoader& loader, const drift::ModelInfo& info, QWidget* parent);
    void buildActions();
    void buildModelMenu();
    // Today's coasts, the latitudes and the legend, in the View menu.
    void buildOverlayActions();
    // What happened at an event's age, with any other event of the same moment; in full screen
    // its line also stands on the map until another age is shown.
    QString eventLines(const map::Event& event) const;
    void showEventOnMap(const map::Event& event);
    // The Time menu's list of the events within the model's span, made again for each model.
    void listEvents();
    // The nearest event older (or younger) than the age shown, within the span; none past the
    // last.
    const map::Event* eventBeyond(bool older) const;
    void showOverlays();
    // The View menu's Boundaries, and the line about where their data is weak.
    void buildBoundaryAction();
    void showBoundaries(bool shown);
    void checkBoundaryAction();
    void showModelInfo();
    void checkModelActions();
    void buildControls(QWidget* central);
    void showModelError(const QString& reason);
    void showAge(double ageMa);
    // A line for the status bar about the age shown: it goes when the age changes, or after a
    // while.
    void showAgeMessage(const QString& text);
    void showPlaying(bool playing);
    void stepBy(double myr);

    Playback playback_;
    const drift::ModelInfo* info_ = nullptr;
    const drift::ModelInfo* compareInfo_ = nullptr;
    const drift::Model* compareModel_ = nullptr;
    QLabel* modelLabel_ = nullptr;
    QMenu* modelMenu_ = nullptr;
    QActionGroup* modelActions_ = nullptr;
    QActionGroup* compareActions_ = nullptr;
    QAction* oldestAction_ = nullptr;
    QAction* boundariesAction_ = nullptr;
    QLabel* boundaryNote_ = nullptr;
    MapView* map_ = nullptr;
    PlacesPanel* places_ = nullptr;
    QSlider* slider_ = nullptr;
    TimeBar* timeBar_ = nullptr;
    QLabel* ageLabel_ = nullptr;
    QPushButton* playButton_ = nullptr;
    QComboBox* direction_ = nullptr;
    QSpinBox* speed_ = nullptr;
    QComboBox* projection_ = nullptr;
    QSpinBox* centre_ = nullptr;
    QSpinBox* ageBox_ = nullptr;
    QAction* playAction_ = nullptr;
    QAction* backwardsAction_ = nullptr;
    QList<QAction*> timeActions_;
    QMenu* eventsMenu_ = nullptr;
    QAction* todayCoastsAction_ = nullptr;
    QAction* latitudesAction_ = nullptr;
    QAction* legendAction_ = nullptr;
    QString ageMessage_;

    QAction* fullScreenAction_ = nullptr;
    QAction* leaveFullScreenAction_ = nullptr;
    QAction* placesAction_ = nullptr;
    QAction* ageOnMapAction_ = nullptr;
    QAction* loopAction_ = nullptr;
    QAction* stopsAction_ = nullptr;
    QAction* eventStopsAction_ = nullptr;
    QCheckBox* loopBox_ = nullptr;
    QCheckBox* stopsBox_ = nullptr;
    QSpinBox* fromBox_ = nullptr;
    QSpinBox* toBox_ = nullptr;
    // What full screen hides: everything but the map, the time bar and the strip.
    QList<QWidget*> chrome_;
    ElidedLine* stripMessage_ = nullptr; // the status bar's line, in full screen
    bool fullScreen_ = false;
    // F10 opened the menu bar (shown for the while in full screen), from the control that had the
    // keyboard.
    bool menuBarOpen_ = false;
    QPointer<QWidget> focusBeforeMenus_;
    int textScale_ = 100;
    QFont baseFont_;
    QString ageOnMapLine_;
    std::optional<double> heldAge_; // the stop play paused at, while it is shown
    bool remembered_ = false;
};

} // namespace explorer
