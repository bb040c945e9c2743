// The explorer: the continents at any age from oldestAge to the present,
// drawn live, with a time control that plays the drift.
#pragma once

#include "explorer/ModelSource.h"
#include "explorer/Playback.h"

#include "drift/catalogue.h"

#include <QMainWindow>

#include <span>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QSpinBox;

namespace explorer {

class MapView;
class PlacesPanel;
class TimeBar;

// The five maps of the main window, in its order; keys 1 to 5 jump to them.
struct Preset {
    const char* name;
    double age;
};
std::span<const Preset> presets();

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
    const drift::ModelInfo& modelInfo() const { return *m_info; }
    // Shows the model of `info` (one of drift::Catalogue::models()), loading it the first time.
    // The age stays where the new model reaches it, else goes to the model's oldest age, and
    // the status bar says so; the pins are made again on the new model. Answers false, with the
    // reason in the status bar, when the model cannot be read: the model shown stays.
    bool setModel(const drift::ModelInfo& info);
    // Outlines the land of a second model over the map, or none for nullptr. Answers false, with
    // the reason in the status bar, when it cannot be read.
    bool setCompareModel(const drift::ModelInfo* info);
    const drift::ModelInfo* compareInfo() const { return m_compareInfo; }

    Playback& playback() { return m_playback; }
    double age() const { return m_playback.age(); }
    // Null when the model could not be read.
    MapView* mapView() const { return m_map; }
    PlacesPanel* placesPanel() const { return m_places; }

private:
    ExplorerWindow(const ModelLoader& loader, const drift::ModelInfo& info, QWidget* parent);
    void buildActions();
    void buildModelMenu();
    void showModelInfo();
    void checkModelActions();
    void buildControls(QWidget* central);
    void showModelError(const QString& reason);
    void showAge(double ageMa);
    void showPlaying(bool playing);
    void stepBy(double myr);

    Playback m_playback;
    const drift::ModelInfo* m_info = nullptr;
    const drift::ModelInfo* m_compareInfo = nullptr;
    const drift::Model* m_compareModel = nullptr;
    QLabel* m_modelLabel = nullptr;
    QMenu* m_modelMenu = nullptr;
    QActionGroup* m_modelActions = nullptr;
    QActionGroup* m_compareActions = nullptr;
    QAction* m_oldestAction = nullptr;
    MapView* m_map = nullptr;
    PlacesPanel* m_places = nullptr;
    QSlider* m_slider = nullptr;
    TimeBar* m_timeBar = nullptr;
    QLabel* m_ageLabel = nullptr;
    QPushButton* m_playButton = nullptr;
    QComboBox* m_direction = nullptr;
    QSpinBox* m_speed = nullptr;
    QComboBox* m_projection = nullptr;
    QSpinBox* m_centre = nullptr;
    QAction* m_playAction = nullptr;
    QAction* m_backwardsAction = nullptr;
    QList<QAction*> m_timeActions;
};

} // namespace explorer
