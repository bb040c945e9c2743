#include "explorer/PlacesPanel.h"

#include "explorer/MapView.h"
#include "explorer/OnScreen.h"
#include "explorer/PinModel.h"

#include "map/Boundaries.h"
#include "places/pin.h"
#include "places/placeindex.h"
#include "places/where.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace explorer {

namespace {

// A pin's entry. Its tooltip, while the map shows the plate boundaries, says which plate the pin
// stands on at the age shown and how that plate moves: worked out when it is asked for, so that
// play does not resolve the plates of each age for it.
class PinItem : public QListWidgetItem {
public:
    PinItem(QListWidget* list, const PlacesPanel* panel, int row)
        : QListWidgetItem(list), panel_(panel), row_(row) {}

    QVariant data(int role) const override {
        if (role == Qt::ToolTipRole)
            if (const QString plate = panel_->plateOfPin(row_); !plate.isEmpty())
                return plate;
        return QListWidgetItem::data(role);
    }

private:
    const PlacesPanel* panel_;
    int row_;
};

} // namespace

PlacesPanel::PlacesPanel(MapView* map, const drift::Model& model, QWidget* parent)
    : QDockWidget(tr("Places"), parent), map_(map), pinModel_(&map->pinModel()), model_(&model) {
    setObjectName("placesPanel");
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                QDockWidget::DockWidgetClosable);
    // Floated, it goes beside the window rather than over its controls.
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        // Dragged out, it goes where the pointer puts it.
        if (floating && QGuiApplication::mouseButtons() == Qt::NoButton)
            QTimer::singleShot(0, this, &PlacesPanel::placeBesideWindow);
    });

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);

    auto* searchLabel = new QLabel(tr("Fi&nd a place:"), body);
    search_ = new QLineEdit(body);
    search_->setObjectName("placeSearch");
    search_->setAccessibleName(tr("Find a place"));
    search_->setAccessibleDescription(
        tr("Type a name or a country; Enter pins the first place found or the one chosen below"));
    search_->setPlaceholderText(tr("Town or country (Ctrl+F)"));
    search_->setClearButtonEnabled(true);
    search_->installEventFilter(this);
    // No place name is longer; longer text would only keep the search busy.
    search_->setMaxLength(int(places::kMaxNameLength));
    searchLabel->setBuddy(search_);
    layout->addWidget(searchLabel);
    layout->addWidget(search_);
    searchNote_ = new QLabel(body);
    searchNote_->setObjectName("searchNote");
    searchNote_->setWordWrap(true);
    searchNote_->hide();
    layout->addWidget(searchNote_);

    results_ = new QListWidget(body);
    results_->setObjectName("placeResults");
    results_->setAccessibleName(tr("Places found"));
    results_->setAccessibleDescription(tr("Enter or a double-click pins the place"));
    layout->addWidget(results_, 1);

    auto* pinsLabel = new QLabel(tr("P&ins:"), body);
    pins_ = new QListWidget(body);
    pins_->setObjectName("pinList");
    pins_->setAccessibleName(tr("Pins"));
    pins_->setAccessibleDescription(
        tr("Where each pin was at the age shown; Delete or the context menu removes a pin"));
    pins_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The descriptions are read whole: wrapped to the panel's width, never cut off, and never
    // inside a coordinate.
    pins_->setWordWrap(true);
    pins_->setResizeMode(QListView::Adjust);
    pins_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pins_->installEventFilter(this);
    pinsLabel->setBuddy(pins_);
    layout->addWidget(pinsLabel);
    layout->addWidget(pins_, 1);

    track_ = new QCheckBox(tr("Show the selected pin's trac&k"), body);
    track_->setObjectName("showTrack");
    track_->setAccessibleName(tr("Show the selected pin's track"));
    layout->addWidget(track_);

    removeButton_ = new QPushButton(tr("&Remove pin"), body);
    removeButton_->setObjectName("removePinButton");
    removeButton_->setAccessibleName(tr("Remove the selected pin"));
    layout->addWidget(removeButton_);
    removeAllButton_ = new QPushButton(tr("Remove &all pins…"), body);
    removeAllButton_->setObjectName("removeAllPinsButton");
    removeAllButton_->setAccessibleName(tr("Remove all pins"));
    layout->addWidget(removeAllButton_);
    setWidget(body);

    // Delete removes the selected pin wherever the focus is in the window, but in a box where
    // text is typed, which takes the key for itself.
    QWidget* window = parent ? parent : static_cast<QWidget*>(this);
    remove_ = new QAction(tr("&Remove pin"), this);
    remove_->setShortcut(QKeySequence::Delete);
    remove_->setShortcutContext(Qt::WindowShortcut);
    window->addAction(remove_);
    removeAll_ = new QAction(tr("Remove &All Pins\u2026"), this);
    removeAll_->setObjectName("removeAllPins");
    removeAll_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
    removeAll_->setShortcutContext(Qt::WindowShortcut);
    window->addAction(removeAll_);
    connect(removeAll_, &QAction::triggered, this, &PlacesPanel::removeAll);
    connect(removeAllButton_, &QPushButton::clicked, this, &PlacesPanel::removeAll);
    rename_ = new QAction(tr("Re&name pin\u2026"), this);
    rename_->setShortcut(Qt::Key_F2);
    rename_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    pins_->addAction(rename_);

    // Ctrl+F from anywhere in the window, the panel shown or not.
    auto* find = new QAction(tr("Find a place"), this);
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WindowShortcut);
    connect(find, &QAction::triggered, this, [this] {
        show();
        raise();
        search_->setFocus(Qt::ShortcutFocusReason);
        search_->selectAll();
    });
    window->addAction(find);

    connect(search_, &QLineEdit::textChanged, this, &PlacesPanel::search);
    connect(search_, &QLineEdit::returnPressed, this,
            [this] { pinResult(results_->currentRow() >= 0 ? results_->currentRow() : 0); });
    connect(results_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { pinResult(results_->row(item)); });
    connect(pins_, &QListWidget::currentRowChanged, this, &PlacesPanel::selectionChanged);
    connect(pins_, &QWidget::customContextMenuRequested, this, &PlacesPanel::showPinMenu);
    connect(track_, &QCheckBox::toggled, this,
            [this](bool shown) { pinModel_->setTrackShown(pins_->currentRow(), shown); });
    connect(remove_, &QAction::triggered, this, &PlacesPanel::removeSelected);
    connect(rename_, &QAction::triggered, this, [this] {
        const int row = pins_->currentRow();
        if (row < 0)
            return;
        bool ok = false;
        const QString name =
            QInputDialog::getText(this, tr("Rename Pin"), tr("&Name:"), QLineEdit::Normal,
                                  pinModel_->pin(row).label(), &ok);
        if (ok)
            renameSelected(name);
    });
    connect(removeButton_, &QPushButton::clicked, this, &PlacesPanel::removeSelected);
    connect(pinModel_, &PinModel::changed, this, &PlacesPanel::showPins);
    // A pin turned out of view is said to be, never dropped from the list.
    connect(map_, &MapView::viewChanged, this, &PlacesPanel::describePins);

    age_ = map_->age();
    showPins();
}

void PlacesPanel::placeBesideWindow() {
    QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    if (!isFloating() || !window)
        return;
    const QScreen* screen = window->screen();
    const QRect free = screen ? screen->availableGeometry() : QRect();
    const QRect frame = window->frameGeometry();
    // The panel's own frame: as the window's until the window manager has framed it.
    const auto marginsOf = [](const QWidget* w) {
        const QRect f = w->frameGeometry(), g = w->geometry();
        return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                        f.bottom() - g.bottom());
    };
    const QMargins margins = frameGeometry() != geometry() ? marginsOf(this) : marginsOf(window);
    // As large as it is and can be: floated, it may not yet have taken its least size.
    QRect panel(QPoint(), size().expandedTo(minimumSizeHint()).grownBy(margins));
    panel.setHeight(std::min(panel.height(), free.isValid() ? free.height() : panel.height()));
    const int top = std::clamp(frame.top(), free.top(),
                               std::max(free.top(), free.bottom() + 1 - panel.height()));
    if (!free.isValid() || frame.right() + panel.width() <= free.right())
        panel.moveTopLeft({frame.right() + 1, top});
    else if (frame.left() - panel.width() >= free.left())
        panel.moveTopLeft({frame.left() - panel.width(), top});
    else {
        // No room beside it: over the map's side, clear of the controls under the map.
        const int mapBottom = map_->mapToGlobal(QPoint(0, map_->height())).y();
        panel.setHeight(std::clamp(mapBottom - frame.top(), 1, panel.height()));
        const int right = free.isValid() ? std::min(frame.right(), free.right()) : frame.right();
        panel.moveTopLeft({right + 1 - panel.width(), std::max(frame.top(), free.top())});
    }
    resize(panel.size().shrunkBy(margins).expandedTo(minimumSizeHint()));
    move(free.isValid() ? wholyOn(QRect(panel.topLeft(), size().grownBy(margins)), free)
                        : panel.topLeft());
}

void PlacesPanel::closeEvent(QCloseEvent* event) {
    QDockWidget::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT message(tr("The Places panel is closed: F9 or Ctrl+F shows it again."));
}

void PlacesPanel::setModel(const drift::Model& model) {
    // The pins are described again when the map view has made them on this model.
    model_ = &model;
    describedAge_ = -1;
}

void PlacesPanel::setAge(double ageMa) {
    age_ = ageMa;
    if (std::lround(ageMa) != describedAge_)
        describePins();
}

bool PlacesPanel::pinResult(int row) {
    const QListWidgetItem* item = results_->item(row);
    if (!item)
        return false;
    const auto& places = places::PlaceIndex::builtIn().places();
    const int index = item->data(Qt::UserRole).toInt();
    const places::Place& place = places[std::size_t(index)];
    // A place is pinned once: asked again, its pin is selected.
    if (const int pinned = pinModel_->indexOf(place); pinned >= 0) {
        pins_->setCurrentRow(pinned);
        Q_EMIT message(tr("%1 is pinned already: its pin is selected.").arg(place.name));
        return true;
    }
    const PinModel::AddResult added = pinModel_->add(places::Pin::at(*model_, place), place);
    if (added.outcome == PinModel::Outcome::Full)
        return false;
    pins_->setCurrentRow(added.index);
    return true;
}

bool PlacesPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Down from the search box goes on to the places found.
        if (watched == search_ && key->key() == Qt::Key_Down && results_->count() > 0) {
            results_->setFocus(Qt::TabFocusReason);
            if (results_->currentRow() < 0)
                results_->setCurrentRow(0);
            return true;
        }
        if (watched == pins_ && key->matches(QKeySequence::Delete)) {
            removeSelected();
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

void PlacesPanel::renameSelected(const QString& name) {
    const int row = pins_->currentRow();
    const QString label = name.simplified().left(places::kMaxNameLength);
    if (row < 0 || label.isEmpty())
        return;
    pinModel_->rename(row, label);
    pins_->setCurrentRow(row);
}

void PlacesPanel::search(const QString& text) {
    results_->clear();
    const places::PlaceIndex& index = places::PlaceIndex::builtIn();
    std::vector<int> found = index.find(text, kResults);
    // Nothing matches: the closest names, and a word that they are only that.
    const bool none = found.empty() && !places::foldForSearch(text).isEmpty();
    if (none) {
        found = places::closestPlaces(index, text, 5);
        searchNote_->setText(found.empty()
                                 ? tr("No place matches \u201c%1\u201d.").arg(text)
                                 : tr("No place matches \u201c%1\u201d. Did you mean:").arg(text));
    }
    searchNote_->setVisible(none);
    for (const int at : found) {
        const places::Place& place = index.places()[std::size_t(at)];
        auto* item = new QListWidgetItem(
            place.country.isEmpty() ? place.localName()
                                    : tr("%1, %2").arg(place.localName(), place.localCountry()),
            results_);
        item->setData(Qt::UserRole, at);
    }
}

void PlacesPanel::showPins() {
    const int current = pins_->currentRow();
    {
        const QSignalBlocker blocker(pins_);
        pins_->clear();
        for (int i = 0; i < pinModel_->size(); ++i)
            new PinItem(pins_, this, i);
        const int count = pins_->count();
        if (count > 0)
            pins_->setCurrentRow(std::min(std::max(current, 0), count - 1));
    }
    describedAge_ = -1;
    describePins();
    selectionChanged();
    removeAllButton_->setEnabled(!pinModel_->empty());
    removeAll_->setEnabled(!pinModel_->empty());
}

QString PlacesPanel::plateOfPin(int row) const {
    const map::Boundaries* boundaries = map_->boundaries();
    if (!boundaries || row < 0 || row >= pinModel_->size())
        return {};
    const double age = double(std::lround(age_));
    const places::PinPosition at = pinModel_->pin(row).positionAt(*model_, age);
    if (at.status != places::PinStatus::Placed)
        return {};
    const auto plate = boundaries->plateAt(at.at, age);
    return plate ? map::Boundaries::describe(*plate)
                 : tr("On no plate the model resolves at this age");
}

void PlacesPanel::describePins() {
    // Whole millions of years: during play the words change about once a frame at most.
    describedAge_ = std::lround(age_);
    const auto& pins = pinModel_->pins();
    for (int i = 0; i < pins_->count() && std::size_t(i) < pins.size(); ++i) {
        const places::Pin& pin = pins[std::size_t(i)];
        // A named place on no plate's land still says which place it is.
        QString text =
            !pin.plate() && !pin.label().isEmpty()
                ? tr("%1: at sea, on no plate").arg(pin.label())
                : pin.describe(*model_, double(describedAge_))
                      .replace(QStringLiteral("\u00b0 "), QStringLiteral("\u00b0\u00a0"));
        if (map_->pinOutOfView(i))
            //: A pin placed at the age shown whose mark is beyond the map's edge or on the far
            //: side of the globe.
            text = tr("%1 (out of view)").arg(text);
        QListWidgetItem* item = pins_->item(i);
        if (item->text() != text)
            item->setText(text);
    }
}

void PlacesPanel::selectionChanged() {
    const int row = pins_->currentRow();
    const bool any = row >= 0;
    track_->setEnabled(any);
    removeButton_->setEnabled(any);
    remove_->setEnabled(any);
    map_->setSelectedPin(row);
    const QSignalBlocker blocker(track_);
    track_->setChecked(any && pinModel_->trackShown(row));
}

void PlacesPanel::removeSelected() {
    const int row = pins_->currentRow();
    if (row < 0)
        return;
    pinModel_->remove(row);
}

bool PlacesPanel::removeAll() {
    if (pinModel_->empty())
        return false;
    // The pins are the user's work: asked first, No by default.
    const int count = pinModel_->size();
    const auto answer = QMessageBox::question(
        this, tr("Remove All Pins"),
        tr("Remove all %n pins from the map? Their names and tracks go with them.", nullptr, count),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    pinModel_->setPins({});
    Q_EMIT message(tr("%n pins removed.", nullptr, count));
    return true;
}

void PlacesPanel::showPinMenu(const QPoint& at) {
    // From the mouse, the pin under the pointer; from the keyboard, the selected one.
    if (QListWidgetItem* item = pins_->itemAt(at))
        pins_->setCurrentItem(item);
    if (pins_->currentRow() < 0)
        return;
    QMenu menu(pins_);
    QAction* track = menu.addAction(tr("Show this pin's &track"));
    track->setCheckable(true);
    track->setChecked(track_->isChecked());
    connect(track, &QAction::toggled, track_, &QCheckBox::setChecked);
    menu.addAction(rename_);
    menu.addAction(remove_);
    menu.exec(pins_->viewport()->mapToGlobal(at));
}

} // namespace explorer
