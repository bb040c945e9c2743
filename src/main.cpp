#include "CommandLine.h"
#include "Unit1.h"
#include "drift/catalogue.h"
#include "drift/model.h"
#include "explorer/Attach.h"
#include "exporting/MapExport.h"
#include "i18n/Translations.h"
#include "places/placeindex.h"
#include "places/where.h"

#include <QApplication>
#include <QCoreApplication>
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
// reach the terminal without a control character. The program's messages are UTF-8, as Qt writes
// for every locale.
int refuse(const std::string& name, const std::string& message, int code = kBadValue) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), escaped(message).c_str());
    return code;
}

// What was printed on standard output reached it, or the program says it did not.
int finishOutput(const std::string& name) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return refuse(
            name,
            said(QCoreApplication::translate("CommandLine", "cannot write to standard output: %1"),
                 std::strerror(errno ? errno : EIO)),
            kBadValue);
    return 0;
}

// The catalogue's model named by `option` (the default without it), or a refusal naming the
// models there are.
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

// Ages are whole millions of years, as the maps are drawn and captioned: a fraction would be
// drawn as given but said rounded. They run to the oldest age of the model chosen.
double ageOption(const CommandLine& line, const std::string& option, double fallback,
                 const drift::ModelInfo& info) {
    if (!line.has(option))
        return fallback;
    const std::optional<double> age = parseNumber(line.value(option));
    if (!age || *age < 0 || *age > info.span || *age != std::floor(*age))
        throw Refusal{said(QCoreApplication::translate("CommandLine",
                                                       "%1 takes a whole number of million years "
                                                       "from 0 to %2 (the span of %3), not %4"),
                           option, std::to_string(std::lround(info.span)), info.id.toStdString(),
                           quoted(line.value(option)))};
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
            const std::string line =
                said(QCoreApplication::translate("CommandLine", "writing %1: frame %2 of %3"),
                     escaped(file), std::to_string(done), std::to_string(total));
            std::fprintf(stderr, "\r%s: %s", name.c_str(), line.c_str());
            if (done == total || interrupted)
                std::fputc('\n', stderr);
            std::fflush(stderr);
        }
        return interrupted == 0;
    };
}

const drift::Model& model(const drift::ModelInfo& info) {
    try {
        return drift::Catalogue::model(info);
    } catch (const std::exception& e) {
        throw Refusal{
            said(QCoreApplication::translate("CommandLine", "cannot read the plate model %1: %2"),
                 info.id.toStdString(), e.what())};
    }
}

// Where the place was, or a refusal naming what is wrong.
QString whereLine(const std::string& name, double age, const drift::ModelInfo& info) {
    const places::WhereAnswer answer =
        places::where(model(info), QString::fromStdString(name), age, info.span);
    if (!answer.ok())
        throw Refusal{answer.error.toStdString()};
    return answer.line;
}

// The pin of a place that where() has found: by its name alone, or by its name and country
// when several countries share the name.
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
    return places::Pin::at(model(info), index.places()[std::size_t(found.front())]);
}

int printWhere(const CommandLine& line) {
    const drift::ModelInfo& info = modelOption(line, "--model");
    const double age = ageOption(line, "--age", 0, info);
    std::printf("%s\n", whereLine(line.value("--where"), age, info).toStdString().c_str());
    return 0;
}

// A map to write, as the command line asks for it and checked whole.
struct ExportJob {
    std::string fileName;
    QString path;
    exporting::MapRequest request;
    exporting::GifRequest gif;
};

ExportJob readExport(const CommandLine& line) {
    ExportJob job;
    job.fileName = line.value("--export");
    const std::string& fileName = job.fileName;
    // The name is used as given or not at all: a name that is not UTF-8 would be written
    // under another.
    if (!isUtf8(fileName))
        throw Refusal{said(QCoreApplication::translate(
                               "CommandLine", "cannot write %1: a file name must be UTF-8"),
                           quoted(fileName))};
    job.path = QString::fromStdString(fileName);
    const std::optional<exporting::Format> format = exporting::formatFor(job.path);
    if (!format)
        //: The endings are the file types' and stay as they are.
        throw Refusal{
            said(QCoreApplication::translate(
                     "CommandLine", "cannot tell the format of %1: name it .png, .svg or .gif"),
                 quoted(fileName))};

    const drift::ModelInfo& info = modelOption(line, "--model");
    const drift::ModelInfo* compare =
        line.has("--compare") ? &modelOption(line, "--compare") : nullptr;
    exporting::MapRequest& request = job.request;
    request.info = &info;
    request.compareInfo = compare;
    request.age = ageOption(line, "--age", 0, info);
    if (line.has("--size")) {
        const auto size = parseSize(line.value("--size"));
        if (!size)
            //: WIDTHxHEIGHT is how the size is typed: translate WIDTH and HEIGHT, keep the x.
            throw Refusal{said(QCoreApplication::translate(
                                   "CommandLine", "%1 takes WIDTHxHEIGHT in pixels, not %2"),
                               "--size", quoted(line.value("--size")))};
        request.size = QSize(size->first, size->second);
        if (const QString error = exporting::checkSize(request.size); !error.isEmpty())
            throw Refusal{error.toStdString()};
    }
    if (line.has("--view")) {
        const std::string view = line.value("--view");
        if (view == "map")
            request.view.kind = map::Viewpoint::Kind::Map;
        else if (view == "world")
            request.view.kind = map::Viewpoint::Kind::World;
        else if (view == "globe")
            request.view.kind = map::Viewpoint::Kind::Globe;
        else
            //: "map", "world" and "globe" are the values typed and stay in English.
            throw Refusal{said(
                QCoreApplication::translate("CommandLine", "%1 takes map, world or globe, not %2"),
                "--view", quoted(view))};
    }
    if (line.has("--centre")) {
        const std::optional<double> centre = parseNumber(line.value("--centre"));
        if (!centre || *centre < -180 || *centre > 180)
            throw Refusal{said(
                QCoreApplication::translate(
                    "CommandLine", "%1 takes a longitude from -180 to 180 degrees east, not %2"),
                "--centre", quoted(line.value("--centre")))};
        request.view.centreLon = *centre;
    }

    exporting::GifRequest& gif = job.gif;
    gif.from = ageOption(line, "--from", line.has("--age") ? request.age : 225, info);
    gif.to = ageOption(line, "--to", 0, info);
    if (*format == exporting::Format::Gif) {
        if (const QString error = exporting::checkSpan(gif.from, gif.to, gif.step, info.span);
            !error.isEmpty())
            throw Refusal{error.toStdString()};
        gif.map = request;
        if (const QString error = exporting::checkGif(gif); !error.isEmpty())
            throw Refusal{error.toStdString()};
    }

    // Every place must be on the map at the ages shown; each is marked with a pin.
    request.model = &model(info);
    if (compare)
        request.compare = &model(*compare);
    for (const std::string& place : line.values("--place")) {
        if (*format == exporting::Format::Gif) {
            whereLine(place, gif.from, info);
            whereLine(place, gif.to, info);
        } else {
            whereLine(place, request.age, info);
        }
        request.pins.push_back(pinFor(place, info));
    }
    if (line.has("--track")) {
        if (request.pins.empty())
            throw Refusal{
                said(QCoreApplication::translate("CommandLine",
                                                 "%1 draws the tracks of the places given with %2"),
                     "--track", "--place")};
        request.pinOptions.allTracks = true;
    }
    return job;
}

int writeExport(const ExportJob& job, const std::string& name, int& qtArgc, char** qtArgv) {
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
    QGuiApplication application(qtArgc, qtArgv);
    i18n::installTranslations();
    catchInterrupts();
    const QString error =
        exporting::writeMap(job.path, job.request, job.gif, progressLine(name, job.fileName));
    if (interrupted)
        return kInterrupted;
    if (!error.isEmpty())
        return refuse(name, error.toStdString(), kBadValue);
    return 0;
}

int listModels() {
    for (const drift::ModelInfo& info : drift::Catalogue::models()) {
        const int span = static_cast<int>(std::lround(info.span));
        const QString age = QCoreApplication::translate(
            "CommandLine", "%n Ma", "a model's span in --list-models: millions of years", span);
        std::printf("%s\t%s\t%s\n", info.id.toStdString().c_str(), age.toStdString().c_str(),
                    info.citation.toStdString().c_str());
    }
    return 0;
}

int exploreAlone(int& qtArgc, char** qtArgv, const drift::ModelInfo& info) {
    vcl::TApplication application(qtArgc, qtArgv);
    i18n::installTranslations();
    application.SetDesktopFileName(PANGEO_APP_ID);
    application.Initialize();
    explorer::openExplorer(info);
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
    // Qt keeps both for each application object's lifetime.
    static char fallbackName[] = "pangeo";
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;

    std::optional<ExportJob> job;
    const drift::ModelInfo* explored = nullptr;
    {
        // Qt Core's application object while the command line is read and answered, so that
        // its refusals, warnings, help and answers are in the user's language. It ends before
        // the one that draws an export or opens a window (Qt has one at a time), and the
        // warnings are said before the program may find it has no display.
        QCoreApplication reading(qtArgc, qtArgv);
        i18n::installTranslations();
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
            if (commandLine.has("--list-models")) {
                listModels();
                return finishOutput(name);
            }
            if (commandLine.has("--explore"))
                explored = &modelOption(commandLine, "--model");
            if (commandLine.has("--export"))
                job = readExport(commandLine);
            if (commandLine.has("--where")) {
                printWhere(commandLine);
                return finishOutput(name);
            }
        } catch (const Refusal& refusal) {
            return refuse(name, refusal.message);
        }
    }
    if (job)
        return writeExport(*job, name, qtArgc, qtArgv);
    if (explored)
        return exploreAlone(qtArgc, qtArgv, *explored);

    vcl::TApplication application(qtArgc, qtArgv);
    i18n::installTranslations();
    application.SetDesktopFileName(PANGEO_APP_ID);
    RegisterUnit1Classes();
    return StartUp();
}
