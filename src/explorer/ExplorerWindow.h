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

    Playback& playback() { return playback_; }
    double age() const { return playback_.age(); }
    // Null when the model could not be read.
    MapView* mapView() const { return map_; }
    PlacesPanel* placesPanel() const { return places_; }
    // The box where an exact age is typed; null when the model could not be read.
    QSpinBox* ageBox() const { return ageBox_; }
    QSpinBox* centreBox() const { return centre_; }

private:
    void buildActions();
    void buildControls(QWidget* central);
    void showModelError(const QString& reason);
    void showAge(double ageMa);
    void showPlaying(bool playing);
    void stepBy(double myr);

    Playback playback_;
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
};

} // namespace explorer
