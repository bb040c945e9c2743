#include "explorer/PlacesPanel.h"

#include "explorer/MapView.h"

#include "places/pin.h"
#include "places/placeindex.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>

namespace explorer {

PlacesPanel::PlacesPanel(MapView* map, const drift::Model& model, QWidget* parent)
    : QDockWidget(tr("Places"), parent), m_map(map), m_model(model) {
    setObjectName("placesPanel");
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);

    auto* searchLabel = new QLabel(tr("&Find a place:"), body);
    m_search = new QLineEdit(body);
    m_search->setObjectName("placeSearch");
    m_search->setAccessibleName(tr("Find a place"));
    m_search->setAccessibleDescription(
        tr("Type a name or a country; Enter pins the first place found or the one chosen below"));
    m_search->setPlaceholderText(tr("Town or country (Ctrl+F)"));
    m_search->setClearButtonEnabled(true);
    m_search->installEventFilter(this);
    searchLabel->setBuddy(m_search);
    layout->addWidget(searchLabel);
    layout->addWidget(m_search);

    m_results = new QListWidget(body);
    m_results->setObjectName("placeResults");
    m_results->setAccessibleName(tr("Places found"));
    m_results->setAccessibleDescription(tr("Enter or a double-click pins the place"));
    layout->addWidget(m_results, 1);

    auto* pinsLabel = new QLabel(tr("P&ins:"), body);
    m_pins = new QListWidget(body);
    m_pins->setObjectName("pinList");
    m_pins->setAccessibleName(tr("Pins"));
    m_pins->setAccessibleDescription(
        tr("Where each pin was at the age shown; Delete or the context menu removes a pin"));
    m_pins->setContextMenuPolicy(Qt::CustomContextMenu);
    // The descriptions are read whole: wrapped to the panel's width, never cut off.
    m_pins->setWordWrap(true);
    m_pins->setResizeMode(QListView::Adjust);
    m_pins->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pins->installEventFilter(this);
    pinsLabel->setBuddy(m_pins);
    layout->addWidget(pinsLabel);
    layout->addWidget(m_pins, 1);

    m_track = new QCheckBox(tr("Show &track of the selected pin"), body);
    m_track->setObjectName("showTrack");
    m_track->setAccessibleName(tr("Show track of the selected pin"));
    layout->addWidget(m_track);

    m_removeButton = new QPushButton(tr("&Remove pin"), body);
    m_removeButton->setObjectName("removePinButton");
    m_removeButton->setAccessibleName(tr("Remove the selected pin"));
    layout->addWidget(m_removeButton);
    setWidget(body);

    m_remove = new QAction(tr("Remove pin"), this);
    m_remove->setShortcut(QKeySequence::Delete);
    m_remove->setShortcutContext(Qt::WidgetShortcut);

    // Ctrl+F from anywhere in the window, the panel shown or not.
    auto* find = new QAction(tr("Find a place"), this);
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WindowShortcut);
    connect(find, &QAction::triggered, this, [this] {
        show();
        raise();
        m_search->setFocus(Qt::ShortcutFocusReason);
        m_search->selectAll();
    });
    (parent ? parent : static_cast<QWidget*>(this))->addAction(find);

    connect(m_search, &QLineEdit::textChanged, this, &PlacesPanel::search);
    connect(m_search, &QLineEdit::returnPressed, this,
            [this] { pinResult(m_results->currentRow() >= 0 ? m_results->currentRow() : 0); });
    connect(m_results, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { pinResult(m_results->row(item)); });
    connect(m_pins, &QListWidget::currentRowChanged, this, &PlacesPanel::selectionChanged);
    connect(m_pins, &QWidget::customContextMenuRequested, this, &PlacesPanel::showPinMenu);
    connect(m_track, &QCheckBox::toggled, this,
            [this](bool shown) { m_map->setTrackShown(m_pins->currentRow(), shown); });
    connect(m_remove, &QAction::triggered, this, &PlacesPanel::removeSelected);
    connect(m_removeButton, &QPushButton::clicked, this, &PlacesPanel::removeSelected);
    connect(m_map, &MapView::pinsChanged, this, &PlacesPanel::showPins);

    m_age = m_map->age();
    showPins();
}

void PlacesPanel::setAge(double ageMa) {
    m_age = ageMa;
    if (std::lround(ageMa) != m_describedAge)
        describePins();
}

bool PlacesPanel::pinResult(int row) {
    const QListWidgetItem* item = m_results->item(row);
    if (!item)
        return false;
    const auto& places = places::PlaceIndex::builtIn().places();
    const int index = item->data(Qt::UserRole).toInt();
    m_map->addPin(places::Pin::at(m_model, places[std::size_t(index)]));
    m_pins->setCurrentRow(m_pins->count() - 1);
    return true;
}

bool PlacesPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Down from the search box goes on to the places found.
        if (watched == m_search && key->key() == Qt::Key_Down && m_results->count() > 0) {
            m_results->setFocus(Qt::TabFocusReason);
            if (m_results->currentRow() < 0)
                m_results->setCurrentRow(0);
            return true;
        }
        if (watched == m_pins && key->matches(QKeySequence::Delete)) {
            removeSelected();
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

void PlacesPanel::search(const QString& text) {
    m_results->clear();
    const places::PlaceIndex& index = places::PlaceIndex::builtIn();
    for (const int found : index.find(text, kResults)) {
        const places::Place& place = index.places()[std::size_t(found)];
        auto* item = new QListWidgetItem(
            place.country.isEmpty() ? place.name : tr("%1, %2").arg(place.name, place.country),
            m_results);
        item->setData(Qt::UserRole, found);
    }
}

void PlacesPanel::showPins() {
    const int current = m_pins->currentRow();
    {
        const QSignalBlocker blocker(m_pins);
        m_pins->clear();
        for (std::size_t i = 0; i < m_map->pins().size(); ++i)
            new QListWidgetItem(m_pins);
        const int count = m_pins->count();
        if (count > 0)
            m_pins->setCurrentRow(std::min(std::max(current, 0), count - 1));
    }
    m_describedAge = -1;
    describePins();
    selectionChanged();
}

void PlacesPanel::describePins() {
    // Whole millions of years: during play the words change about once a frame at most.
    m_describedAge = std::lround(m_age);
    const auto& pins = m_map->pins();
    for (int i = 0; i < m_pins->count() && std::size_t(i) < pins.size(); ++i) {
        const places::Pin& pin = pins[std::size_t(i)];
        // A named place on no plate's land still says which place it is.
        const QString text = !pin.plate() && !pin.label().isEmpty()
                                 ? tr("%1: at sea, on no plate").arg(pin.label())
                                 : pin.describe(m_model, double(m_describedAge));
        QListWidgetItem* item = m_pins->item(i);
        if (item->text() != text)
            item->setText(text);
    }
}

void PlacesPanel::selectionChanged() {
    const int row = m_pins->currentRow();
    const bool any = row >= 0;
    m_track->setEnabled(any);
    m_removeButton->setEnabled(any);
    m_remove->setEnabled(any);
    m_map->setSelectedPin(row);
    const QSignalBlocker blocker(m_track);
    m_track->setChecked(any && m_map->trackShown(row));
}

void PlacesPanel::removeSelected() {
    const int row = m_pins->currentRow();
    if (row < 0)
        return;
    m_map->removePin(row);
}

void PlacesPanel::showPinMenu(const QPoint& at) {
    // From the mouse, the pin under the pointer; from the keyboard, the selected one.
    if (QListWidgetItem* item = m_pins->itemAt(at))
        m_pins->setCurrentItem(item);
    if (m_pins->currentRow() < 0)
        return;
    QMenu menu(m_pins);
    QAction* track = menu.addAction(tr("Show &track"));
    track->setCheckable(true);
    track->setChecked(m_track->isChecked());
    connect(track, &QAction::toggled, m_track, &QCheckBox::setChecked);
    menu.addAction(m_remove);
    menu.exec(m_pins->viewport()->mapToGlobal(at));
}

} // namespace explorer
