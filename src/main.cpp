#include "CommandLine.h"
#include "Unit1.h"
#include "drift/model.h"
#include "explorer/Attach.h"
#include "exporting/MapExport.h"
#include "places/placeindex.h"
#include "places/where.h"

#include <QApplication>
#include <QGuiApplication>

#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

namespace {

constexpr int kBadValue = 2;

// A value the program cannot use: said on one line of standard error.
struct Refusal {
    std::string message;
};

int refuse(const std::string& name, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), message.c_str());
    return kBadValue;
}

double ageOption(const CommandLine& line, const std::string& option, double fallback) {
    if (!line.has(option))
        return fallback;
    const std::optional<double> age = parseNumber(line.value(option));
    if (!age || *age < 0 || *age > places::kWhereOldestAge)
        throw Refusal{option + " takes an age from 0 to 410 million years, not '" +
                      line.value(option) + "'"};
    return *age;
}

const drift::Model& model() {
    try {
        return drift::Model::builtIn();
    } catch (const std::exception& e) {
        throw Refusal{std::string("cannot read the plate model: ") + e.what()};
    }
}

// Where the place was, or a refusal naming what is wrong.
QString whereLine(const std::string& name, double age) {
    const places::WhereAnswer answer = places::where(model(), QString::fromStdString(name), age);
    if (!answer.ok())
        throw Refusal{answer.error.toStdString()};
    return answer.line;
}

// The pin of a place that where() has found: by its name alone, or by its name and country
// when several countries share the name.
places::Pin pinFor(const std::string& name) {
    const places::PlaceIndex& index = places::PlaceIndex::builtIn();
    const QString text = QString::fromStdString(name);
    std::vector<int> found = index.named(text);
    if (found.size() != 1) {
        const qsizetype comma = text.lastIndexOf(u',');
        const QString country = places::foldForSearch(text.mid(comma + 1).trimmed());
        found = index.named(text.left(comma).trimmed());
        std::erase_if(found, [&](int i) {
            return places::foldForSearch(index.places()[std::size_t(i)].country) != country;
        });
    }
    if (found.size() != 1)
        throw Refusal{"cannot tell which place '" + name + "' is"};
    return places::Pin::at(model(), index.places()[std::size_t(found.front())]);
}

int printWhere(const CommandLine& line) {
    const double age = ageOption(line, "--age", 0);
    std::printf("%s\n", whereLine(line.value("--where"), age).toStdString().c_str());
    return 0;
}

int exportMap(const CommandLine& line) {
    const QString path = QString::fromStdString(line.value("--export"));
    const std::optional<exporting::Format> format = exporting::formatFor(path);
    if (!format)
        throw Refusal{"cannot tell the format of '" + line.value("--export") +
                      "': name it .png, .svg or .gif"};

    exporting::MapRequest request;
    request.age = ageOption(line, "--age", 0);
    if (line.has("--size")) {
        const auto size = parseSize(line.value("--size"));
        if (!size)
            throw Refusal{"--size takes WIDTHxHEIGHT in pixels, not '" + line.value("--size") +
                          "'"};
        request.size = QSize(size->first, size->second);
        if (const QString error = exporting::checkSize(request.size); !error.isEmpty())
            throw Refusal{error.toStdString()};
    }
    if (line.has("--view")) {
        const std::string view = line.value("--view");
        if (view == "map")
            request.view.kind = map::Viewpoint::Kind::Map;
        else if (view == "globe")
            request.view.kind = map::Viewpoint::Kind::Globe;
        else
            throw Refusal{"--view takes map or globe, not '" + view + "'"};
    }
    if (line.has("--centre")) {
        const std::optional<double> centre = parseNumber(line.value("--centre"));
        if (!centre || *centre < -180 || *centre > 180)
            throw Refusal{"--centre takes a longitude from -180 to 180 degrees east, not '" +
                          line.value("--centre") + "'"};
        request.view.centreLon = *centre;
    }

    exporting::GifRequest gif;
    gif.from = ageOption(line, "--from", line.has("--age") ? request.age : 225);
    gif.to = ageOption(line, "--to", 0);
    if (*format == exporting::Format::Gif) {
        if (const QString error = exporting::checkSpan(gif.from, gif.to, gif.step);
            !error.isEmpty())
            throw Refusal{error.toStdString()};
    }

    // Every place must be on the map at the ages shown; each is marked with a pin.
    request.model = &model();
    for (const std::string& place : line.values("--place")) {
        if (*format == exporting::Format::Gif) {
            whereLine(place, gif.from);
            whereLine(place, gif.to);
        } else {
            whereLine(place, request.age);
        }
        request.pins.push_back(pinFor(place));
    }
    if (line.has("--track")) {
        if (request.pins.empty())
            throw Refusal{"--track draws the tracks of the places given with --place"};
        request.pinOptions.allTracks = true;
    }

    // No display: the offscreen platform, set for this run alone, letters with the system's
    // fonts all the same.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own notes (a missing runtime folder and the like) are no concern of a file written
    // or refused; what goes wrong with the file is said below.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    });
    static char programName[] = "pangeo";
    char* qtArgv[] = {programName, nullptr};
    int qtArgc = 1;
    QGuiApplication application(qtArgc, qtArgv);
    const QString error = exporting::writeMap(path, request, gif);
    if (!error.isEmpty())
        throw Refusal{error.toStdString()};
    return 0;
}

int exploreAlone(char* argv0) {
    static char fallbackName[] = "pangeo";
    char* qtArgv[] = {argv0 ? argv0 : fallbackName, nullptr};
    int qtArgc = 1;
    vcl::TApplication application(qtArgc, qtArgv);
    application.SetDesktopFileName(PANGEO_APP_ID);
    application.Initialize();
    explorer::openExplorer();
    return QApplication::exec();
}

} // namespace

// The program's own options are read here; every other argument is ignored
// with a line on standard error. Qt is handed the program's name alone, so
// that none of its own options changes the program. With none of the
// options that do something else it opens the main window; a value it
// cannot use ends it with one line on standard error and exit code 2.
int main(int argc, char* argv[]) {
    const std::string name = programName(argc > 0 ? argv[0] : nullptr);
    const CommandLine commandLine = parseCommandLine(argc, argv, programOptions());
    for (const std::string& warning : commandLine.warnings)
        std::fprintf(stderr, "%s: %s\n", name.c_str(), warning.c_str());

    if (commandLine.has("--help")) {
        std::fputs(usageText(name).c_str(), stdout);
        return 0;
    }
    if (commandLine.has("--version")) {
        std::printf("%s %s\n", name.c_str(), PANGEO_VERSION);
        return 0;
    }
    try {
        if (commandLine.has("--export"))
            return exportMap(commandLine);
        if (commandLine.has("--where"))
            return printWhere(commandLine);
    } catch (const Refusal& refusal) {
        return refuse(name, refusal.message);
    }
    if (commandLine.has("--explore"))
        return exploreAlone(argc > 0 ? argv[0] : nullptr);

    // Qt keeps both for the application's lifetime.
    static char fallbackName[] = "pangeo";
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    vcl::TApplication application(qtArgc, qtArgv);
    application.SetDesktopFileName(PANGEO_APP_ID);
    RegisterUnit1Classes();
    return StartUp();
}
