#include "atlas/where.h"

#include "atlas/pins.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

namespace atlas {

namespace {

std::string decimal(double value) {
    const double rounded = std::round(value * 100) / 100;
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(2) << (rounded == 0 ? 0.0 : rounded); // never "-0.00"
    return out.str();
}

} // namespace

std::string WhereAnswer::line() const {
    return ok() ? decimal(at.lat) + ' ' + decimal(at.lon) : std::string();
}

WhereAnswer where(const drift::Model& model, const PlaceIndex& index, std::string_view name,
                  double age, double oldest) {
    WhereAnswer answer;
    answer.name = trimmedText(name);
    answer.placeName = answer.name;
    if (!(age >= 0 && age <= oldest)) {
        answer.status = WhereAnswer::Status::BadAge;
        return answer;
    }

    std::vector<int> found = index.named(answer.placeName);
    if (const std::size_t comma = answer.name.rfind(',');
        found.empty() && comma != std::string::npos) {
        const std::string country(trimmedText(std::string_view(answer.name).substr(comma + 1)));
        answer.placeName = trimmedText(std::string_view(answer.name).substr(0, comma));
        found = index.named(answer.placeName);
        std::erase_if(found,
                      [&](int i) { return !inCountry(index.places()[std::size_t(i)], country); });
    }
    if (found.empty()) {
        answer.status = WhereAnswer::Status::Unknown;
        answer.places = index.find(answer.placeName, kWhereSuggestions);
        if (answer.places.empty())
            answer.places = closestPlaces(index, answer.placeName, kWhereSuggestions);
        return answer;
    }
    if (found.size() > 1) {
        answer.status = WhereAnswer::Status::Ambiguous;
        answer.places = std::move(found);
        return answer;
    }

    answer.place = found.front();
    const Place& place = index.places()[std::size_t(answer.place)];
    const PinPosition position = Pin::at(model, place).positionAt(model, age);
    answer.at = position.at;
    switch (position.status) {
    case PinStatus::Placed:
        answer.status = WhereAnswer::Status::Placed;
        break;
    case PinStatus::AtSea:
        answer.status = WhereAnswer::Status::AtSea;
        break;
    case PinStatus::NotPlaced:
        answer.status = WhereAnswer::Status::NotPlaced;
        break;
    case PinStatus::NotYetFormed:
        answer.status = WhereAnswer::Status::NotYetFormed;
        break;
    }
    return answer;
}

} // namespace atlas
