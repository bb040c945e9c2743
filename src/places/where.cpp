#include "places/where.h"

#include "places/pin.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace places {

namespace {

constexpr int kSuggestions = 5;

QString decimal(double value) {
    const double rounded = std::round(value * 100) / 100;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 2); // never "-0.00"
}

QString ageText(double age) {
    return age == 0 ? QCoreApplication::translate("Where", "at the present day") : describeAge(age);
}

int editDistance(QStringView a, QStringView b) {
    std::vector<int> row(std::size_t(b.size()) + 1);
    for (std::size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[std::size_t(j)];
            row[std::size_t(j)] = std::min({above + 1, row[std::size_t(j - 1)] + 1,
                                            diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

QString fullName(const Place& place) {
    return place.localName() + QStringLiteral(", ") + place.localCountry();
}

// The names closest to an unknown one: those the search finds for it, or else those a few
// letters away from it.
QStringList closestNames(const PlaceIndex& index, QStringView name) {
    std::vector<int> close = index.find(name, kSuggestions);
    if (close.empty())
        close = closestPlaces(index, name, kSuggestions);
    QStringList names;
    for (const int i : close)
        names.append(fullName(index.places()[std::size_t(i)]));
    return names;
}

} // namespace

std::vector<int> closestPlaces(const PlaceIndex& index, QStringView name, int limit) {
    const QString folded = foldForSearch(name);
    std::vector<int> close;
    if (folded.isEmpty())
        return close;
    const int allowed = std::max(2, int(folded.size()) / 3);
    std::vector<std::pair<int, int>> near; // distance, place
    for (std::size_t i = 0; i < index.places().size(); ++i) {
        int d = std::numeric_limits<int>::max();
        for (const QString& other : index.places()[i].allNames())
            d = std::min(d, editDistance(folded, foldForSearch(other)));
        if (d <= allowed)
            near.push_back({d, int(i)});
    }
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < near.size() && int(i) < limit; ++i)
        close.push_back(near[i].second);
    return close;
}

WhereAnswer where(const drift::Model& model, QStringView name, double age, double oldest) {
    return where(model, PlaceIndex::builtIn(), name, age, oldest);
}

WhereAnswer where(const drift::Model& model, const PlaceIndex& index, QStringView name, double age,
                  double oldest) {
    WhereAnswer answer;
    if (!(age >= 0 && age <= oldest)) {
        const int span = static_cast<int>(std::lround(oldest));
        answer.error =
            QCoreApplication::translate(
                "Where", "The age must be between 0 and %n million years, not %1.", nullptr, span)
                .arg(age);
        return answer;
    }

    QStringView placeName = name.trimmed();
    QStringView country;
    std::vector<int> found = index.named(placeName);
    if (const qsizetype comma = placeName.lastIndexOf(u','); found.empty() && comma >= 0) {
        country = placeName.mid(comma + 1).trimmed();
        placeName = placeName.left(comma).trimmed();
        found = index.named(placeName);
        std::erase_if(found,
                      [&](int i) { return !inCountry(index.places()[std::size_t(i)], country); });
    }
    if (found.empty()) {
        const QStringList close = closestNames(index, placeName);
        answer.error = QCoreApplication::translate("Where", "No place called \"%1\" is known.")
                           .arg(name.trimmed());
        if (!close.isEmpty())
            answer.error += QCoreApplication::translate("Where", " Closest: %1.")
                                .arg(close.join(QStringLiteral("; ")));
        return answer;
    }
    if (found.size() > 1) {
        QStringList names;
        for (const int i : found)
            names.append(fullName(index.places()[std::size_t(i)]));
        answer.error = QCoreApplication::translate(
                           "Where", "\"%1\" is in more than one country: %2. Add the country "
                                    "after a comma.")
                           .arg(placeName, names.join(QStringLiteral("; ")));
        return answer;
    }

    const Place& place = index.places()[std::size_t(found.front())];
    const Pin pin = Pin::at(model, place);
    const PinPosition position = pin.positionAt(model, age);
    switch (position.status) {
    case PinStatus::Placed:
        answer.line = decimal(position.at.lat) + u' ' + decimal(position.at.lon);
        break;
    case PinStatus::AtSea:
        answer.error = QCoreApplication::translate(
                           "Where", "%1 lies off the plate model's present-day coastlines, so "
                                    "it is on no plate.")
                           .arg(fullName(place));
        break;
    case PinStatus::NotPlaced:
        answer.error = QCoreApplication::translate(
                           "Where", "The plate model does not place the land of %1 %2.")
                           .arg(fullName(place), ageText(age));
        break;
    case PinStatus::NotYetFormed:
        answer.error =
            QCoreApplication::translate(
                "Where", "The plate model places the land of %1 only from a later age, not %2.")
                .arg(fullName(place), ageText(age));
        break;
    }
    return answer;
}

} // namespace places
