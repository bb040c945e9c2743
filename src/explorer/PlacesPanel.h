// The explorer's places: find a place as one types, pin it, and follow the pins through time.
#pragma once

#include <QDockWidget>

class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace drift {
class Model;
}

namespace explorer {

class MapView;

// A side panel over the map view's pins: a search box whose results are pinned with Enter or a
// double-click, and the pins, each described where it was at the age shown, with its track and
// its removal. Ctrl+F in the window goes to the search box. The pins live in the map view.
class PlacesPanel : public QDockWidget {
    Q_OBJECT
public:
    static constexpr int kResults = 20;

    PlacesPanel(MapView* map, const drift::Model& model, QWidget* parent = nullptr);

    // The model the descriptions are made from: set it before the map view's, whose pins are
    // then made again on it and described.
    void setModel(const drift::Model& model);
    // The age the descriptions are for; they change with each whole million years.
    void setAge(double ageMa);

    QLineEdit* searchBox() const { return m_search; }
    QListWidget* results() const { return m_results; }
    QListWidget* pinList() const { return m_pins; }
    QCheckBox* trackBox() const { return m_track; }
    QAction* removeAction() const { return m_remove; }

    // Pins the place of a row of the results; answers whether there was one.
    bool pinResult(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search(const QString& text);
    void showPins();
    void describePins();
    void selectionChanged();
    void removeSelected();
    void showPinMenu(const QPoint& at);

    MapView* m_map;
    const drift::Model* m_model;
    QLineEdit* m_search = nullptr;
    QListWidget* m_results = nullptr;
    QListWidget* m_pins = nullptr;
    QCheckBox* m_track = nullptr;
    QPushButton* m_removeButton = nullptr;
    QAction* m_remove = nullptr;
    double m_age = 0;
    long m_describedAge = -1;
};

} // namespace explorer
