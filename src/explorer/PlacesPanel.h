// The explorer's places: find a place as one types, pin it, and follow the pins through time.
#pragma once

#include <QDockWidget>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace drift {
class Model;
}

namespace explorer {

class MapView;
class PinModel;

// A side panel over the map view's pins: a search box whose results are pinned with Enter or a
// double-click, and the pins, each described where it was at the age shown, with its track and
// its removal. Ctrl+F in the window goes to the search box. The pins are the map view's PinModel,
// edited here.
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

    QLineEdit* searchBox() const { return search_; }
    QListWidget* results() const { return results_; }
    // Says when nothing matches the search; the results are then the closest names.
    QLabel* searchNote() const { return searchNote_; }
    QListWidget* pinList() const { return pins_; }
    QCheckBox* trackBox() const { return track_; }
    QAction* removeAction() const { return remove_; }
    QAction* renameAction() const { return rename_; }
    // "Remove All Pins…" (Ctrl+Shift+Delete, and a button): every pin, once the user says yes.
    QAction* removeAllAction() const { return removeAll_; }
    // Asks, and removes every pin if the user agrees; answers whether they went.
    bool removeAll();

    // Gives the selected pin a name of its own; a blank name leaves it as it was.
    void renameSelected(const QString& name);

    // While the map shows the plate boundaries, the plate a pin stands on at the age shown, by its
    // name and number, and how it moves then, as its entry's tooltip says; else empty.
    QString plateOfPin(int row) const;

    // Pins the place of a row of the results, or selects its pin when it has one already (and
    // says so); answers whether there was a row.
    bool pinResult(int row);

Q_SIGNALS:
    // A line for the status bar, such as that a place is pinned already.
    void message(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void search(const QString& text);
    void showPins();
    void describePins();
    void selectionChanged();
    void removeSelected();
    void showPinMenu(const QPoint& at);
    // Floated: beside the window where the screen has room, else over the map's side.
    void placeBesideWindow();

    MapView* map_;
    PinModel* pinModel_;
    const drift::Model* model_;
    QLineEdit* search_ = nullptr;
    QListWidget* results_ = nullptr;
    QLabel* searchNote_ = nullptr;
    QListWidget* pins_ = nullptr;
    QCheckBox* track_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QPushButton* removeAllButton_ = nullptr;
    QAction* remove_ = nullptr;
    QAction* removeAll_ = nullptr;
    QAction* rename_ = nullptr;
    double age_ = 0;
    long describedAge_ = -1;
};

} // namespace explorer
