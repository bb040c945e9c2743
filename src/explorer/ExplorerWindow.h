// The explorer: the continents at any age from oldestAge to the present,
// drawn live, with a time control that plays the drift.
#pragma once

#include "explorer/ModelSource.h"
#include "explorer/Playback.h"

#include <QMainWindow>

#include <span>

class QAction;
class QComboBox;
class QLabel;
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

    Playback& playback() { return m_playback; }
    double age() const { return m_playback.age(); }
    // Null when the model could not be read.
    MapView* mapView() const { return m_map; }
    PlacesPanel* placesPanel() const { return m_places; }

private:
    void buildActions();
    void buildControls(QWidget* central);
    void showModelError(const QString& reason);
    void showAge(double ageMa);
    void showPlaying(bool playing);
    void stepBy(double myr);

    Playback m_playback;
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
