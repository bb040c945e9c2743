#include "CommandValues.h"

#include "drift/model.h"
#include "drift/qt/catalogue.h"
#include "map/Events.h"
#include "places/pin.h"
#include "places/placeindex.h"
#include "places/where.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>
#include <exception>
#include <optional>
#include <vector>

namespace {

// A place's name as the search takes it, or a refusal: the name is compared whole, or not at all.
void checkPlaceName(const std::string& name) {
    if (!isUtf8(name))
        throw Refusal{said(QCoreApplication::translate(
                               "CommandLine", "cannot look up %1: a place name must be UTF-8"),
                           quoted(name))};
    if (QString::fromStdString(name).size() > places::kMaxNameLength)
        throw Refusal{
            said(QCoreApplication::translate("CommandLine",
                                             "%1 is too long for a place name: at most %n "
                                             "characters",
                                             nullptr, static_cast<int>(places::kMaxNameLength)),
                 quoted(name))};
}

} // namespace

const drift::ModelInfo& modelOption(const CommandLine& line, const std::string& option) {
    if (!line.has(option))
        return drift::Catalogue::defaultModel();
    const std::string id = line.value(option);
    const drift::ModelInfo* info =
        isUtf8(id) ? drift::Catalogue::find(QString::fromStdString(id)) : nullptr;
    if (!info)
        throw Refusal{said(QCoreApplication::translate("CommandLine", "%1 takes one of %2, not %3"),
                           option, drift::Catalogue::ids().join(QStringLiteral(", ")).toStdString(),
                           quoted(id))};
    return *info;
}

double ageOption(const CommandLine& line, const std::string& option, double fallback,
                 const drift::ModelInfo& info) {
    if (!line.has(option))
        return fallback;
    const std::string value = line.value(option);
    const std::string span = std::to_string(std::lround(info.span));
    const std::optional<double> age = parseNumber(value);
    if (!age && isUtf8(value)) {
        if (const map::Event* event = map::eventNamed(QString::fromStdString(value))) {
            if (event->age > info.span)
                throw Refusal{said(
                    QCoreApplication::translate("CommandLine",
                                                "%1 is %2 million years ago, beyond the span of %3 "
                                                "(0 to %4)"),
                    quoted(event->key.toStdString()), QLocale().toString(event->age).toStdString(),
                    info.id.toStdString(), span)};
            return event->age;
        }
        if (const map::Event* near = map::nearestEvent(QString::fromStdString(value)))
            throw Refusal{
                said(QCoreApplication::translate(
                         "CommandLine", "%1 takes a whole number of million years from 0 to %2 or "
                                        "a named age (see --help), not %3 (did you mean %4?)"),
                     option, span, quoted(value), quoted(near->key.toStdString()))};
    }
    if (!age || *age < 0 || *age > info.span || *age != std::floor(*age))
        throw Refusal{said(QCoreApplication::translate("CommandLine",
                                                       "%1 takes a whole number of million years "
                                                       "from 0 to %2 (the span of %3), not %4"),
                           option, span, info.id.toStdString(), quoted(value))};
    return *age;
}

const drift::Model& loadModel(const drift::ModelInfo& info) {
    try {
        return drift::Catalogue::model(info);
    } catch (const std::exception& e) {
        throw Refusal{
            said(QCoreApplication::translate("CommandLine", "cannot read the plate model %1: %2"),
                 info.id.toStdString(), e.what())};
    }
}

QString whereLine(const std::string& name, double age, const drift::ModelInfo& info) {
    checkPlaceName(name);
    const places::WhereAnswer answer =
        places::where(loadModel(info), QString::fromStdString(name), age, info.span);
    if (!answer.ok())
        throw Refusal{answer.error.toStdString()};
    return answer.line;
}

places::Pin pinFor(const std::string& name, const drift::ModelInfo& info) {
    const places::PlaceIndex& index = places::PlaceIndex::builtIn();
    const QString text = QString::fromStdString(name);
    std::vector<int> found = index.named(text);
    if (found.size() != 1) {
        const qsizetype comma = text.lastIndexOf(u',');
        const QString country = text.mid(comma + 1).trimmed();
        found = index.named(text.left(comma).trimmed());
        std::erase_if(found, [&](int i) {
            return !places::inCountry(index.places()[std::size_t(i)], country);
        });
    }
    if (found.size() != 1)
        throw Refusal{
            said(QCoreApplication::translate("CommandLine", "cannot tell which place %1 is"),
                 quoted(name))};
    return places::Pin::at(loadModel(info), index.places()[std::size_t(found.front())]);
}
