#include "CommandLine.h"
#include "CommandValues.h"
#include "ExportJob.h"
#include "Unit1.h"
#include "drift/qt/catalogue.h"
#include "explorer/Attach.h"
#include "exporting/MapExport.h"
#include "i18n/Translations.h"
#include "map/Events.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kBadValue = 2;
constexpr int kInterrupted = 130; // as a shell reports a program ended by Ctrl+C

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

int printWhere(const CommandLine& line) {
    const drift::ModelInfo& info = modelOption(line, "--model");
    const double age = ageOption(line, "--age", 0, info);
    const QString answer = whereLine(line.value("--where"), age, info);
    needOutput();
    std::printf("%s\n", answer.toStdString().c_str());
    return 0;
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
