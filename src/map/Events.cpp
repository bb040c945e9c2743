#include "map/Events.h"

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace map {

namespace {

// Optimal string alignment distance: insertions, deletions, substitutions and swaps of two
// neighbours, each counting one.
int editDistance(const QString& a, const QString& b) {
    std::vector<std::vector<int>> d(std::size_t(a.size()) + 1,
                                    std::vector<int>(std::size_t(b.size()) + 1));
    for (qsizetype i = 0; i <= a.size(); ++i)
        d[std::size_t(i)][0] = int(i);
    for (qsizetype j = 0; j <= b.size(); ++j)
        d[0][std::size_t(j)] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const auto u = std::size_t(i), v = std::size_t(j);
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[u][v] = std::min({d[u - 1][v] + 1, d[u][v - 1] + 1, d[u - 1][v - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[u][v] = std::min(d[u][v], d[u - 2][v - 2] + 1);
        }
    }
    return d[std::size_t(a.size())][std::size_t(b.size())];
}

} // namespace

QString Event::lineIn(const QString& language) const {
    if (language == QLatin1String("de"))
        return german;
    if (language == QLatin1String("es"))
        return spanish;
    return english;
}

QString Event::line() const {
    // The translations set the default locale to the language they install (the C locale while
    // the program speaks English).
    switch (QLocale().language()) {
    case QLocale::German:
        return german;
    case QLocale::Spanish:
        return spanish;
    default:
        return english;
    }
}

std::vector<Event> parseEvents(const QByteArray& table) {
    std::vector<Event> out;
    for (const atlas::Event& event :
         atlas::parseEvents(std::string_view(table.constData(), std::size_t(table.size()))))
        out.push_back({QString::fromStdString(event.key), event.age,
                       QString::fromStdString(event.kind), event.period,
                       QString::fromStdString(event.english), QString::fromStdString(event.german),
                       QString::fromStdString(event.spanish),
                       QString::fromStdString(event.source)});
    return out;
}

std::span<const Event> events() {
    static const std::vector<Event> table = [] {
        QFile file(QStringLiteral(":/map/Events.tsv"));
        if (!file.open(QIODevice::ReadOnly))
            throw EventError("the table of events is missing");
        return parseEvents(file.readAll());
    }();
    return table;
}

const Event* eventNamed(const QString& key) {
    for (const Event& event : events())
        if (event.key.compare(key, Qt::CaseInsensitive) == 0)
            return &event;
    return nullptr;
}

std::vector<const Event*> eventsWithin(double oldestMa) {
    std::vector<const Event*> out;
    for (const Event& event : events())
        if (event.age <= oldestMa)
            out.push_back(&event);
    return out;
}

std::vector<double> eventAges(double oldestMa) {
    std::vector<double> out;
    for (const Event* event : eventsWithin(oldestMa))
        out.push_back(event->age);
    return out;
}

const Event* nearestEvent(const QString& typed) {
    const QString lower = typed.trimmed().toLower();
    if (lower.isEmpty())
        return nullptr;
    // A key that holds what was typed, whole ("permian": "end-permian"), first.
    for (const Event& event : events())
        if (lower.size() >= 4 && event.key.contains(lower))
            return &event;
    // Else the key nearest by spelling, within half its letters.
    const Event* best = nullptr;
    int bestDistance = std::numeric_limits<int>::max();
    for (const Event& event : events()) {
        const int distance = editDistance(lower, event.key);
        if (distance <= std::max<int>(2, int(event.key.size()) / 2) && distance < bestDistance) {
            bestDistance = distance;
            best = &event;
        }
    }
    return best;
}

const Event* eventAt(double ageMa) {
    // A thousandth of a year, in millions of years: the table's ages to the year and no closer.
    constexpr double kSame = 1e-9;
    for (const Event& event : events())
        if (std::abs(event.age - ageMa) < kSame)
            return &event;
    return nullptr;
}

const TimeSpan& periodNamedAt(double ageMa) {
    if (const Event* event = eventAt(ageMa))
        return *event->period;
    return spanAt(periods(), ageMa);
}

} // namespace map
