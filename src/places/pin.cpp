#include "places/pin.h"

#include <QCoreApplication>

namespace places {

namespace {

QString wholeDegrees(atlas::WholeDegrees at, const QString& positive, const QString& negative) {
    if (at.way == atlas::WholeDegrees::None)
        return QStringLiteral("%1\u00B0").arg(at.degrees);
    const bool plus = at.way == atlas::WholeDegrees::North || at.way == atlas::WholeDegrees::East;
    return QStringLiteral("%1\u00B0 %2").arg(at.degrees).arg(plus ? positive : negative);
}

} // namespace

Pin Pin::at(const drift::Model& model, drift::GeoPoint presentDay, QString label) {
    return Pin(atlas::Pin::at(model, presentDay), std::move(label));
}

Pin Pin::at(const drift::Model& model, const Place& place) {
    return Pin(atlas::Pin::atPlace(model, {place.lon, place.lat}), place.localName());
}

Pin Pin::droppedAt(const drift::Model& model, drift::GeoPoint clicked, double age, QString label) {
    return Pin(atlas::Pin::droppedAt(model, clicked, age), std::move(label));
}

PinPosition Pin::positionAt(const drift::Model& model, double age) const {
    return plain_.positionAt(model, age);
}

PinTrack Pin::track(const drift::Model& model, double oldest) const {
    return plain_.track(model, oldest);
}

QString Pin::describe(const drift::Model& model, double age) const {
    const PinPosition position = positionAt(model, age);
    if (position.status == PinStatus::AtSea)
        return QCoreApplication::translate("Pin",
                                           "This point is at sea: it does not belong to a plate");
    const QString what =
        QCoreApplication::translate("Pin", "%1, %2: ")
            .arg(label_.isEmpty() ? QCoreApplication::translate("Pin", "This point") : label_,
                 describeAge(age));
    switch (position.status) {
    case PinStatus::Placed:
        return what + describePosition(position.at);
    case PinStatus::NotPlaced:
        return what + QCoreApplication::translate("Pin", "the model does not place this land then");
    case PinStatus::NotYetFormed:
        return what + QCoreApplication::translate(
                          "Pin", "the model places this land only from a later age");
    case PinStatus::AtSea:
        break;
    }
    return what;
}

QString describeAge(double age) {
    if (age == 0)
        return QCoreApplication::translate("Pin", "present day");
    if (const int whole = static_cast<int>(age); whole == age)
        return QCoreApplication::translate("Pin", "%n million years ago", nullptr, whole);
    return QCoreApplication::translate("Pin", "%L1 million years ago",
                                       "an age with a fraction, such as 1.5")
        .arg(age);
}

QString describePosition(drift::GeoPoint at) {
    // The compass points' letters: north, south, east, west.
    return wholeDegrees(atlas::wholeLatitude(at.lat), QCoreApplication::translate("Pin", "N"),
                        QCoreApplication::translate("Pin", "S")) +
           QStringLiteral(", ") +
           wholeDegrees(atlas::wholeLongitude(at.lon), QCoreApplication::translate("Pin", "E"),
                        QCoreApplication::translate("Pin", "W"));
}

} // namespace places
