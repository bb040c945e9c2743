#include "CommandLine.h"
#include "Unit1.h"
#include "drift/model.h"
#include "explorer/Attach.h"
#include "exporting/MapExport.h"
#include "i18n/Translations.h"
#include "places/placeindex.h"
#include "places/where.h"

#include <QApplication>
#include <QGuiApplication>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

constexpr int kBadValue = 2;
constexpr int kInterrupted = 130; // as a shell reports a program ended by Ctrl+C

// A value the program cannot use: said on one line of standard error.
struct Refusal {
    std::string message;
};

// The message is escaped whole: values the user gave, and names and errors that quote them,
// reach the terminal without a control character.
int refuse(const std::string& name, const std::string& message, int code = kBadValue) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), escaped(message).c_str());
    return code;
}

// What was printed on standard output reached it, or the program says it did not.
int finishOutput(const std::string& name) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return refuse(name,
                      std::string("cannot write to standard output: ") +
                          std::strerror(errno ? errno : EIO),
                      kBadValue);
    return 0;
}

// Ages are whole millions of years, as the maps are drawn and captioned: a fraction would be
// drawn as given but said rounded.
double ageOption(const CommandLine& line, const std::string& option, double fallback) {
    if (!line.has(option))
        return fallback;
    const std::optional<double> age = parseNumber(line.value(option));
    if (!age || *age < 0 || *age > places::kWhereOldestAge || *age != std::floor(*age))
        throw Refusal{option + " takes a whole number of million years from 0 to 410, not " +
                      quoted(line.value(option))};
    return *age;
}

// Set by Ctrl+C (and a request to end): the export stops at its next frame and leaves nothing.
volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int) {
    interrupted = 1;
}

void catchInterrupts() {
    struct sigaction action {};
    action.sa_handler = &onInterrupt;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

// A line on standard error that counts the frames written, when it is a terminal; nothing
// otherwise. Answers whether to go on.
exporting::Progress progressLine(const std::string& name, const std::string& file) {
    const bool terminal = isatty(STDERR_FILENO) == 1;
    return [terminal, name, file](int done, int total) {
        if (terminal && total > 1) {
            std::fprintf(stderr, "\r%s: writing %s: frame %d of %d", name.c_str(),
                         escaped(file).c_str(), done, total);
            if (done == total || interrupted)
                std::fputc('\n', stderr);
            std::fflush(stderr);
        }
        return interrupted == 0;
    };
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
        throw Refusal{"cannot tell which place " + quoted(name) + " is"};
    return places::Pin::at(model(), index.places()[std::size_t(found.front())]);
}

int printWhere(const CommandLine& line) {
    const double age = ageOption(line, "--age", 0);
    std::printf("%s\n", whereLine(line.value("--where"), age).toStdString().c_str());
    return 0;
}

int exportMap(const CommandLine& line, const std::string& name) {
    const std::string fileName = line.value("--export");
    // The name is used as given or not at all: a name that is not UTF-8 would be written
    // under another.
    if (!isUtf8(fileName))
        throw Refusal{"cannot write " + quoted(fileName) + ": a file name must be UTF-8"};
    const QString path = QString::fromStdString(fileName);
    const std::optional<exporting::Format> format = exporting::formatFor(path);
    if (!format)
        throw Refusal{"cannot tell the format of " + quoted(fileName) +
                      ": name it .png, .svg or .gif"};

    exporting::MapRequest request;
    request.age = ageOption(line, "--age", 0);
    if (line.has("--size")) {
        const auto size = parseSize(line.value("--size"));
        if (!size)
            throw Refusal{"--size takes WIDTHxHEIGHT in pixels, not " +
                          quoted(line.value("--size"))};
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
            throw Refusal{"--view takes map or globe, not " + quoted(view)};
    }
    if (line.has("--centre")) {
        const std::optional<double> centre = parseNumber(line.value("--centre"));
        if (!centre || *centre < -180 || *centre > 180)
            throw Refusal{"--centre takes a longitude from -180 to 180 degrees east, not " +
                          quoted(line.value("--centre"))};
        request.view.centreLon = *centre;
    }

    exporting::GifRequest gif;
    gif.from = ageOption(line, "--from", line.has("--age") ? request.age : 225);
    gif.to = ageOption(line, "--to", 0);
    if (*format == exporting::Format::Gif) {
        if (const QString error = exporting::checkSpan(gif.from, gif.to, gif.step);
            !error.isEmpty())
            throw Refusal{error.toStdString()};
        gif.map = request;
        if (const QString error = exporting::checkGif(gif); !error.isEmpty())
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
    // Qt's own notes (a missing runtime folder, the PNG library's word on a failed write) are
    // no concern of a file written or refused: what goes wrong with the file is said below, on
    // one line.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", escaped(text.toStdString()).c_str());
    });
    static char programName[] = "pangeo";
    char* qtArgv[] = {programName, nullptr};
    int qtArgc = 1;
    QGuiApplication application(qtArgc, qtArgv);
    i18n::installTranslations();
    catchInterrupts();
    const QString error = exporting::writeMap(path, request, gif, progressLine(name, fileName));
    if (interrupted)
        return kInterrupted;
    if (!error.isEmpty())
        return refuse(name, error.toStdString(), kBadValue);
    return 0;
}

int exploreAlone(char* argv0) {
    static char fallbackName[] = "pangeo";
    char* qtArgv[] = {argv0 ? argv0 : fallbackName, nullptr};
    int qtArgc = 1;
    vcl::TApplication application(qtArgc, qtArgv);
    i18n::installTranslations();
    application.SetDesktopFileName(PANGEO_APP_ID);
    application.Initialize();
    explorer::openExplorer();
    return QApplication::exec();
}

} // namespace

// The program's own options are read here. With none of them it opens the
// main window and ignores every other argument with a line on standard error.
// With any of them the invocation is a command: an argument it cannot take,
// two actions at once or a value it cannot use ends it with one line on
// standard error and exit code 2, with no file and no window. Qt is handed
// the program's name alone, so that none of its own options changes the
// program.
int main(int argc, char* argv[]) {
    const std::string name = programName(argc > 0 ? argv[0] : nullptr);
    const CommandLine commandLine = parseCommandLine(argc, argv, programOptions());
    if (const std::string error = commandError(commandLine); !error.empty())
        return refuse(name, error);
    for (const std::string& warning : commandLine.warnings)
        std::fprintf(stderr, "%s: %s\n", name.c_str(), warning.c_str());

    if (commandLine.has("--help")) {
        std::fputs(usageText(name).c_str(), stdout);
        return finishOutput(name);
    }
    if (commandLine.has("--version")) {
        std::printf("%s %s\n", name.c_str(), PANGEO_VERSION);
        return finishOutput(name);
    }
    try {
        if (commandLine.has("--export"))
            return exportMap(commandLine, name);
        if (commandLine.has("--where")) {
            printWhere(commandLine);
            return finishOutput(name);
        }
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
    i18n::installTranslations();
    application.SetDesktopFileName(PANGEO_APP_ID);
    RegisterUnit1Classes();
    return StartUp();
}
