#include "explorer/TimeBar.h"

#include "map/GeologicTime.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace explorer {

namespace {

// How far a name keeps from the bar's right end, where the marker stands at the present day.
constexpr int markerClear = 3;

// A mark's colour by the kind of event: the extinctions dark red, the ice pale blue, an impact
// orange, the continents' gathering and parting brown.
QColor eventColour(const QString& kind) {
    if (kind == QLatin1String("extinction"))
        return QColor(150, 20, 30);
    if (kind == QLatin1String("glaciation"))
        return QColor(70, 150, 210);
    if (kind == QLatin1String("impact"))
        return QColor(230, 110, 0);
    return QColor(110, 70, 30);
}

double shownStart(const map::TimeSpan& span, double oldest) {
    return std::min(span.start, oldest);
}

// Where a step by period lands for a span beginning at `start`: the whole million years at or
// after it, which lies inside that span, since the age shown is a whole number (the Permian
// begins at 298.9 Ma, and 299 Ma is still the Carboniferous).
double landing(double start) {
    return std::floor(start);
}

QColor textColourOn(QRgb background) {
    return qGray(background) < 128 ? Qt::white : Qt::black;
}

} // namespace

TimeBar::TimeBar(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(tr("Geological time scale"));
    setMouseTracking(true);
    events_ = map::eventsWithin(span_);
}

QSize TimeBar::sizeHint() const {
    return {640, minimumSizeHint().height()};
}

QSize TimeBar::minimumSizeHint() const {
    return {200, eonRows() * eraRowHeight() + eraRowHeight() + periodRowHeight() +
                     eventRowHeight() + 2 * markerSize() + 2};
}

// The rows grow with the lettering, as large as the window's type is set.
int TimeBar::eraRowHeight() const {
    return std::max(16, fontMetrics().height() + 2);
}

// The strip of the events' marks under the periods grows with the lettering too, and with it the
// marks and how far from a mark a click still takes it.
int TimeBar::eventRowHeight() const {
    return std::max(11, fontMetrics().height() * 2 / 3);
}

// The marker of the age shown grows with the lettering, so that it is seen from the back of a room
// at a large type.
int TimeBar::markerSize() const {
    return std::max(5, fontMetrics().height() / 3);
}

int TimeBar::eventReach() const {
    return (eventRowHeight() * 4 + 5) / 11;
}

int TimeBar::periodRowHeight() const {
    return std::max(24, fontMetrics().height() * 3 / 2);
}

void TimeBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

void TimeBar::setRange(std::optional<std::pair<double, double>> range) {
    if (range == range_)
        return;
    range_ = range;
    update();
}

int TimeBar::eonRows() const {
    // Only a span reaching before the Phanerozoic has more than one eon to show.
    return span_ > map::eons().back().start ? 1 : 0;
}

void TimeBar::setAge(double ageMa) {
    if (ageMa == age_)
        return;
    age_ = ageMa;
    update();
}

void TimeBar::setSpan(double oldestMa) {
    if (!(oldestMa > 0) || oldestMa == span_)
        return;
    const int rows = eonRows();
    span_ = oldestMa;
    events_ = map::eventsWithin(span_);
    if (eonRows() != rows)
        updateGeometry();
    update();
}

QRect TimeBar::barRect() const {
    return rect().adjusted(markerSize() + 1, markerSize() + 1, -markerSize() - 1,
                           -markerSize() - 1 - eventRowHeight());
}

QRect TimeBar::eventStrip() const {
    const QRect bar = barRect();
    return QRect(bar.left(), bar.bottom() + 1, bar.width(), eventRowHeight());
}

QRect TimeBar::markRect(const map::Event& event) const {
    const QRect strip = eventStrip();
    const int x = xOf(event.age);
    return QRect(x - eventReach(), strip.top(), 2 * eventReach() + 1, strip.height());
}

std::vector<const map::Event*> TimeBar::eventsAt(QPoint point) const {
    std::vector<const map::Event*> out;
    if (!eventStrip().adjusted(0, -2, 0, markerSize()).contains(point))
        return out;
    // The younger of two marks at one place is drawn over the older: it comes first.
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (std::abs(xOf((*it)->age) - point.x()) <= eventReach())
            out.push_back(*it);
    std::stable_sort(out.begin(), out.end(), [&](const map::Event* a, const map::Event* b) {
        return std::abs(xOf(a->age) - point.x()) < std::abs(xOf(b->age) - point.x());
    });
    return out;
}

int TimeBar::xOf(double ageMa) const {
    const QRect bar = barRect();
    return bar.left() + int(std::lround((span_ - ageMa) / span_ * (bar.width() - 1)));
}

double TimeBar::ageAt(int x) const {
    const QRect bar = barRect();
    const double fraction = double(x - bar.left()) / std::max(1, bar.width() - 1);
    return std::clamp(std::round(span_ * (1 - fraction)), 0.0, span_);
}

double TimeBar::olderStop(double ageMa, double span) {
    const auto spans = map::periods();
    const map::TimeSpan& current = map::spanAt(spans, ageMa);
    if (ageMa < landing(shownStart(current, span)))
        return landing(shownStart(current, span));
    if (&current == &spans.front())
        return landing(span);
    return landing(shownStart(*(&current - 1), span));
}

double TimeBar::youngerStop(double ageMa) {
    const auto spans = map::periods();
    return landing(map::spanEnd(spans, map::spanAt(spans, ageMa)));
}

bool TimeBar::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const std::vector<const map::Event*> under = eventsAt(help->pos());
        if (under.empty()) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        QStringList lines;
        for (const map::Event* e : under)
            lines << tr("%1 (%2 million years ago)").arg(e->line(), QLocale().toString(e->age));
        QToolTip::showText(help->globalPos(), lines.join(QLatin1Char('\n')), this);
        return true;
    }
    // With the focus here, Ctrl+Left and Ctrl+Right are the bar's own; the plain arrows stay
    // the window's one-million-year steps, as everywhere else.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::ControlModifier &&
            (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void TimeBar::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_Left)
        emit ageRequested(olderStop(age_, span_));
    else if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_Right)
        emit ageRequested(youngerStop(age_));
    else
        QWidget::keyPressEvent(event);
}

void TimeBar::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void TimeBar::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

void TimeBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    const std::vector<const map::Event*> under = eventsAt(at);
    if (!under.empty()) {
        rangeFrom_.reset();
        emit eventRequested(under.front());
        return;
    }
    const double age = ageAt(at.x());
    // Shift and a drag: the stretch to play, from where the drag began to where it is.
    if (event->modifiers() & Qt::ShiftModifier) {
        rangeFrom_ = age;
        return;
    }
    rangeFrom_.reset();
    emit ageRequested(age);
}

void TimeBar::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Over a mark the pointer says it can be clicked, as over the bar.
    setCursor(event->buttons() || !eventsAt(at).empty() || barRect().contains(at)
                  ? Qt::PointingHandCursor
                  : Qt::ArrowCursor);
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const double age = ageAt(at.x());
    if (rangeFrom_) {
        if (age != *rangeFrom_)
            emit rangeRequested(*rangeFrom_, age);
        return;
    }
    emit ageRequested(age);
}

void TimeBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        rangeFrom_.reset();
    QWidget::mouseReleaseEvent(event);
}

QList<TimeBar::Cell> TimeBar::cells() const {
    const QRect bar = barRect();
    const QFontMetrics metrics = fontMetrics();
    QList<Cell> out;
    // The full name where it fits, else the chart's symbol, else none.
    auto fit = [&](Cell& cell) {
        const int width = cell.rect.width() - cell.clear;
        cell.label = map::nameOf(*cell.span);
        if (metrics.horizontalAdvance(cell.label) > width - 4)
            cell.label = QString::fromLatin1(cell.span->symbol);
        if (metrics.horizontalAdvance(cell.label) > width - 2)
            cell.label.clear();
    };
    auto addRow = [&](std::span<const map::TimeSpan> spans, int top, int height) {
        QList<Cell> row;
        for (const map::TimeSpan& span : spans) {
            if (map::spanEnd(spans, span) >= span_)
                continue; // wholly before the model's span
            const int left = xOf(shownStart(span, span_));
            const int right = xOf(map::spanEnd(spans, span));
            Cell cell{&span, QRect(left, top, right - left + 1, height), {}};
            fit(cell);
            row.append(cell);
        }
        // The youngest periods are a few pixels wide: each whose symbol has no room goes on a
        // tag of its colour against the bar's right end, whole, the younger to the right. The
        // rightmost tag keeps its letter clear of the marker at the present day; the cells
        // that the tags cover keep their names clear of them.
        int limit = bar.right() + 1;
        for (auto it = row.rbegin(); it != row.rend(); ++it) {
            Cell& cell = *it;
            const int clear = limit > bar.right() ? markerClear : 0;
            const QString symbol = QString::fromLatin1(cell.span->symbol);
            const int tagWidth = metrics.horizontalAdvance(symbol) + 4 + clear;
            QRect room = cell.rect;
            room.setRight(std::min(room.right(), limit - 1 - clear));
            if (metrics.horizontalAdvance(symbol) <= room.width() - 2 ||
                cell.rect.width() >= 2 * tagWidth) {
                cell.rect.setRight(std::max(cell.rect.left(), limit - 1));
                cell.clear = clear;
                fit(cell);
                break;
            }
            cell.rect = QRect(limit - tagWidth, top, tagWidth, height);
            cell.label = symbol;
            cell.tag = true;
            cell.clear = clear;
            limit = cell.rect.left();
        }
        out.append(row);
    };
    const int eraHeight = eraRowHeight();
    const int eraTop = bar.top() + eonRows() * eraHeight;
    if (eonRows() > 0)
        addRow(map::eons(), bar.top(), eraHeight);
    addRow(map::eras(), eraTop, eraHeight);
    addRow(map::periods(), eraTop + eraHeight, bar.bottom() + 1 - eraTop - eraHeight);
    return out;
}

void TimeBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    const QRect bar = barRect();
    for (const Cell& cell : cells()) {
        painter.fillRect(cell.rect, QColor(cell.span->colour));
        painter.setPen(QColor(0, 0, 0, 90));
        painter.drawLine(cell.rect.topLeft(), cell.rect.bottomLeft());
        if (cell.label.isEmpty())
            continue;
        painter.setPen(textColourOn(cell.span->colour));
        painter.drawText(cell.rect.adjusted(0, 0, -cell.clear, 0), Qt::AlignCenter, cell.label);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(bar.adjusted(0, 0, -1, -1));

    // The events: a small triangle each, pointing up at its age, in its kind's colour.
    {
        const QRect strip = eventStrip();
        const int reach = eventReach();
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Base), 1));
        for (const map::Event* e : events_) {
            const double x = xOf(e->age) + 0.5;
            const double top = strip.top() + 1, bottom = strip.bottom() - 1;
            painter.setBrush(eventColour(e->kind));
            painter.drawPolygon(QPolygonF(
                {QPointF(x, top), QPointF(x + reach, bottom), QPointF(x - reach, bottom)}));
        }
        painter.restore();
    }

    // The stretch play runs over: the bar outside it dimmed, its ends marked.
    if (range_) {
        const int older = xOf(range_->first), younger = xOf(range_->second);
        const QColor dim(255, 255, 255, 150);
        painter.fillRect(QRect(QPoint(bar.left(), bar.top()), QPoint(older, bar.bottom())), dim);
        painter.fillRect(QRect(QPoint(younger, bar.top()), QPoint(bar.right(), bar.bottom())), dim);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
        painter.drawLine(older, bar.top(), older, bar.bottom());
        painter.drawLine(younger, bar.top(), younger, bar.bottom());
    }

    // The marker: a line through both rows with a pointer above and below.
    const int x = xOf(age_);
    painter.setRenderHint(QPainter::Antialiasing);
    // A light edge keeps the line readable over dark cells and names.
    const int m = markerSize();
    const int line = std::max(2, m * 2 / 5);
    painter.setPen(QPen(palette().color(QPalette::Base), 2 * line));
    painter.drawLine(x, bar.top(), x, bar.bottom());
    painter.setPen(QPen(palette().color(QPalette::WindowText), line));
    painter.drawLine(x, bar.top() - m, x, bar.bottom() + m);
    painter.setBrush(palette().color(QPalette::WindowText));
    painter.drawPolygon(QPolygon({QPoint(x - m, 0), QPoint(x + m, 0), QPoint(x, m)}));
    painter.drawPolygon(QPolygon(
        {QPoint(x - m, height() - 1), QPoint(x + m, height() - 1), QPoint(x, height() - 1 - m)}));

    // The focus mark: the style's, which some styles leave out, and a frame in the highlight
    // colour that every style shows.
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = bar.adjusted(-2, -2, 2, 2);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(bar.adjusted(-1, -1, 0, 0));
    }
}

} // namespace explorer
