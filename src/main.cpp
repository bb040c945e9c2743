#include "CommandLine.h"
#include "Unit1.h"
#include "drift/model.h"
#include "drift/qt/catalogue.h"
#include "explorer/Attach.h"
#include "exporting/MapExport.h"
#include "i18n/Translations.h"
#include "map/Boundaries.h"
#include "map/Events.h"
#include "places/pin.h"
#include "places/placeindex.h"
#include "places/where.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include <fcntl.h>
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

// Whether standard output was closed when the program started (`>&-`): it is kept on /dev/null
// then, so that no file the program opens takes its number, and nothing is printed to it.
bool outputClosed = false;

// Keeps standard input, output and error open: each one closed is opened on /dev/null, before
// anything else opens a file and is given its number (an answer written to standard output would
// go into that file instead).
void keepStandardStreams() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number, which is this one.
        const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened != fd && opened >= 0) {
            ::dup2(opened, fd);
            ::close(opened);
        }
        if (fd == STDOUT_FILENO)
            outputClosed = true;
    }
}

// Refuses the command when its answer has nowhere to go.
void needOutput() {
    if (outputClosed)
        throw Refusal{
            said(QCoreApplication::translate("CommandLine", "standard output is closed"))};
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
// drawn as given but said rounded. They run to the oldest age of the model chosen. An event's
// key (end-permian) is its age, as its source gives it.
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

// Set by Ctrl+C (and a request to end). While the export has nothing on disk that would stay
// (no file, or one with no name yet) the program ends at once; otherwise the export stops at its
// next question, within a moment, and leaves the old file untouched, or has already put the new
// one in place.
volatile std::sig_atomic_t interrupted = 0;
// Whether a progress line stands unfinished on the terminal.
volatile std::sig_atomic_t progressShown = 0;

void onInterrupt(int) {
    interrupted = 1;
    if (exporting::stopAtOnce()) {
        if (progressShown)
            (void)!::write(STDERR_FILENO, "\n", 1);
        _exit(kInterrupted);
    }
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
    return [terminal, name, file, told = -1](int done, int total) mutable {
        // Asked again with the same count while a frame is drawn and written: said once.
        if (terminal && total > 1 && (done != told || interrupted)) {
            told = done;
            const std::string line =
                said(QCoreApplication::translate("CommandLine", "writing %1: frame %2 of %3"),
                     escaped(file), std::to_string(done), std::to_string(total));
            std::fprintf(stderr, "\r%s: %s", name.c_str(), line.c_str());
            const bool last = done == total || interrupted;
            if (last)
                std::fputc('\n', stderr);
            std::fflush(stderr);
            progressShown = !last;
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

// Where the place was, or a refusal naming what is wrong.
QString whereLine(const std::string& name, double age, const drift::ModelInfo& info) {
    checkPlaceName(name);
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
    const QString answer = whereLine(line.value("--where"), age, info);
    needOutput();
    std::printf("%s\n", answer.toStdString().c_str());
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
    // Only a model whose topologies the program carries has boundaries to draw.
    if (line.has("--boundaries") && !map::Boundaries::available(info.id))
        throw Refusal{said(QCoreApplication::translate(
                               "CommandLine", "%1: the plate boundaries of %2 are not available "
                                              "here (only those of %3)"),
                           "--boundaries", info.id.toStdString(),
                           drift::Catalogue::defaultModel().id.toStdString())};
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
    // A span of ages is a GIF's alone; a GIF's span, given whole, leaves --age unused.
    for (const char* option : {"--from", "--to"})
        if (*format != exporting::Format::Gif && line.has(option))
            throw Refusal{said(QCoreApplication::translate(
                                   "CommandLine", "%1 does nothing with %2: only a GIF spans ages"),
                               quoted(option), quoted(fileName))};
    if (*format == exporting::Format::Gif && line.has("--from") && line.has("--age"))
        throw Refusal{said(QCoreApplication::translate("CommandLine", "%1 does nothing with %2"),
                           quoted("--age"), quoted("--from"))};
    gif.from = ageOption(line, "--from", line.has("--age") ? request.age : 225, info);
    gif.to = ageOption(line, "--to", 0, info);
    // The compared model is outlined at every age shown, or the legend would name an outline
    // that is not drawn.
    const double oldestShown =
        *format == exporting::Format::Gif ? std::max(gif.from, gif.to) : request.age;
    if (compare && oldestShown > compare->span)
        throw Refusal{said(
            QCoreApplication::translate(
                "CommandLine", "%1 %2 reaches back %3 million years, not to %4 million years ago"),
            "--compare", compare->id.toStdString(), std::to_string(std::lround(compare->span)),
            std::to_string(std::lround(oldestShown)))};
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
    if (line.has("--boundaries")) {
        try {
            // Kept for the program's run once loaded.
            request.boundaries = map::Boundaries::forModel(*request.model).get();
        } catch (const std::exception& e) {
            throw Refusal{e.what()};
        }
    }
    const std::vector<std::string> placeNames = line.values("--place");
    if (placeNames.size() > std::size_t(places::kMaxPins))
        throw Refusal{
            said(QCoreApplication::translate("CommandLine", "%1 marks at most %n places, not %2",
                                             nullptr, places::kMaxPins),
                 "--place", std::to_string(placeNames.size()))};
    for (const std::string& place : placeNames) {
        if (*format == exporting::Format::Gif) {
            whereLine(place, gif.from, info);
            whereLine(place, gif.to, info);
        } else {
            whereLine(place, request.age, info);
        }
        request.pins.push_back(pinFor(place, info));
    }
    request.overlays.todayCoasts = line.has("--ghost");
    request.overlays.latitudes = line.has("--latitudes");
    request.overlays.legend = line.has("--legend");
    if (line.has("--track")) {
        if (request.pins.empty())
            throw Refusal{
                said(QCoreApplication::translate("CommandLine",
                                                 "%1 draws the tracks of the places given with %2"),
                     "--track", "--place")};
        request.pinOptions.allTracks = true;
    }
    request.ageOnMap = line.has("--age-on-map");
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
    // Written is written: a file in place is a command done, however late an interruption came.
    // Until it is in place every writer asks whether to go on, often, and leaves nothing when
    // told to stop.
    if (error.isEmpty())
        return 0;
    if (interrupted)
        return kInterrupted;
    return refuse(name, error.toStdString(), kBadValue);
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

// On the model asked for, or else on the one the explorer was last closed on.
int exploreAlone(int& qtArgc, char** qtArgv, const drift::ModelInfo* info) {
    vcl::TApplication application(qtArgc, qtArgv);
    i18n::installTranslations();
    application.SetDesktopFileName(PANGEO_APP_ID);
    application.Initialize();
    if (info)
        explorer::openExplorer(*info);
    else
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
    keepStandardStreams();
    const std::string name = programName(argc > 0 ? argv[0] : nullptr);
    // Qt keeps both for each application object's lifetime.
    static char fallbackName[] = "pangeo";
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;

    std::optional<ExportJob> job;
    bool explore = false;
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

        try {
            if (commandLine.has("--help")) {
                needOutput();
                std::vector<NamedAge> named;
                for (const map::Event& event : map::events())
                    named.push_back({event.key.toStdString(), event.age, event.line()});
                std::fputs(usageText(name, named).c_str(), stdout);
                return finishOutput(name);
            }
            if (commandLine.has("--version")) {
                needOutput();
                std::printf("%s %s\n", name.c_str(), PANGEO_VERSION);
                return finishOutput(name);
            }
            if (commandLine.has("--list-models")) {
                needOutput();
                listModels();
                return finishOutput(name);
            }
            if (commandLine.has("--explore")) {
                explore = true;
                if (commandLine.has("--model"))
                    explored = &modelOption(commandLine, "--model");
            }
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
    if (explore)
        return exploreAlone(qtArgc, qtArgv, explored);

    vcl::TApplication application(qtArgc, qtArgv);
    i18n::installTranslations();
    application.SetDesktopFileName(PANGEO_APP_ID);
    RegisterUnit1Classes();
    return StartUp();
}
