#include "places/where.h"

#include "places/pin.h"

#include "atlas/where.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>

namespace places {

namespace {

QString ageText(double age) {
    return age == 0 ? QCoreApplication::translate("Where", "at the present day") : describeAge(age);
}

QString fullName(const Place& place) {
    return place.localName() + QStringLiteral(", ") + place.localCountry();
}

QStringList fullNames(const PlaceIndex& index, const std::vector<int>& places) {
    QStringList names;
    for (const int i : places)
        names.append(fullName(index.places()[std::size_t(i)]));
    return names;
}

} // namespace

std::vector<int> closestPlaces(const PlaceIndex& index, QStringView name, int limit) {
    return atlas::closestPlaces(index.plain(), name.toUtf8().toStdString(), limit);
}

WhereAnswer where(const drift::Model& model, QStringView name, double age, double oldest) {
    return where(model, PlaceIndex::builtIn(), name, age, oldest);
}

WhereAnswer where(const drift::Model& model, const PlaceIndex& index, QStringView name, double age,
                  double oldest) {
    const atlas::WhereAnswer found =
        atlas::where(model, index.plain(), name.toUtf8().toStdString(), age, oldest);
    WhereAnswer answer;
    using Status = atlas::WhereAnswer::Status;
    const Place* place = found.place >= 0 ? &index.places()[std::size_t(found.place)] : nullptr;
    switch (found.status) {
    case Status::BadAge: {
        const int span = static_cast<int>(std::lround(oldest));
        answer.error =
            QCoreApplication::translate(
                "Where", "The age must be between 0 and %n million years, not %1.", nullptr, span)
                .arg(age);
        break;
    }
    case Status::Unknown: {
        const QStringList close = fullNames(index, found.places);
        answer.error = QCoreApplication::translate("Where", "No place called \"%1\" is known.")
                           .arg(QString::fromStdString(found.name));
        if (!close.isEmpty())
            answer.error += QCoreApplication::translate("Where", " Closest: %1.")
                                .arg(close.join(QStringLiteral("; ")));
        break;
    }
    case Status::Ambiguous:
        answer.error = QCoreApplication::translate(
                           "Where", "\"%1\" is in more than one country: %2. Add the country "
                                    "after a comma.")
                           .arg(QString::fromStdString(found.placeName),
                                fullNames(index, found.places).join(QStringLiteral("; ")));
        break;
    case Status::Placed:
        answer.line = QString::fromStdString(found.line());
        break;
    case Status::AtSea:
        answer.error = QCoreApplication::translate(
                           "Where", "%1 lies off the plate model's present-day coastlines, so "
                                    "it is on no plate.")
                           .arg(fullName(*place));
        break;
    case Status::NotPlaced:
        answer.error = QCoreApplication::translate(
                           "Where", "The plate model does not place the land of %1 %2.")
                           .arg(fullName(*place), ageText(age));
        break;
    case Status::NotYetFormed:
        answer.error =
            QCoreApplication::translate(
                "Where", "The plate model places the land of %1 only from a later age, not %2.")
                .arg(fullName(*place), ageText(age));
        break;
    }
    return answer;
}

} // namespace places
