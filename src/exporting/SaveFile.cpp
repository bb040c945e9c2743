#include "exporting/SaveFile.h"

#include "exporting/MapExport.h"

#include <QCoreApplication>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace exporting {

namespace {

QString savingError(const QSaveFile& file) {
    return QCoreApplication::translate("MapExport", "cannot write %1: %2")
        .arg(file.fileName(), file.errorString());
}

// What an export has on disk, for a program ending on a signal: whether it may end at once.
// Read and set from a signal handler, so lock-free.
enum FileState : int {
    NoFile,         // nothing yet: ending leaves nothing
    UnnamedFile,    // a file with no name until it is put in place: ending leaves nothing
    NamedFile,      // a temporary file with a name beside the target: only the export removes it
    PuttingInPlace, // the file is being put in place, or is: the export ends as it ends
    Ending,         // the program is ending at once: no file is opened or put in place from now
};
std::atomic<int> fileState{NoFile};
static_assert(std::atomic<int>::is_always_lock_free);

// Moves the state on to `next` unless the program is ending; false if it is.
bool moveFileState(FileState next) {
    int now = fileState.load();
    while (now != Ending && !fileState.compare_exchange_weak(now, next)) {
    }
    return now != Ending;
}

// Whether the open file has no name in its folder: the system makes the temporary file that way
// where it can (Linux's O_TMPFILE), and it vanishes with the process unless it is put in place.
bool unnamed(const QSaveFile& file) {
#ifdef Q_OS_LINUX
    return QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(file.handle()))
        .endsWith(QLatin1String(" (deleted)"));
#else
    Q_UNUSED(file);
    return false;
#endif
}

} // namespace

KeepGoing asking(const std::function<bool(int done, int total)>& progress, const int& done,
                 int total) {
    return [&progress, &done, total] { return !progress || progress(done, total); };
}

SaveSink::SaveSink(QSaveFile& file, KeepGoing keepGoing)
    : file_(file), keepGoing_(std::move(keepGoing)) {
    open(QIODevice::WriteOnly);
}

bool SaveSink::stopped() {
    if (!stopped_ && keepGoing_ && !keepGoing_())
        stopped_ = true;
    return stopped_;
}

bool SaveSink::finish() {
    if (stopped())
        return false;
    std::size_t at = 0;
    while (failure_.isEmpty() && at < std::size_t(buffer_.size())) {
        const ssize_t written =
            ::write(file_.handle(), buffer_.constData() + at, std::size_t(buffer_.size()) - at);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            failure_ = QString::fromLocal8Bit(std::strerror(written < 0 ? errno : EIO));
        else
            at += std::size_t(written);
    }
    buffer_.clear();
    return failure_.isEmpty();
}

qint64 SaveSink::writeData(const char* data, qint64 length) {
    if (stopped())
        return -1;
    if (failure_.isEmpty()) {
        buffer_.append(data, length);
        if (buffer_.size() >= (1 << 16))
            finish();
    }
    return length;
}

QString giveUp(QSaveFile& file, SaveSink& sink, const QString& otherwise) {
    if (sink.stopped()) {
        file.cancelWriting();
        return cancelledMessage();
    }
    const QString why = !sink.failure().isEmpty()              ? sink.failure()
                        : file.error() != QFileDevice::NoError ? file.errorString()
                                                               : otherwise;
    file.cancelWriting();
    return QCoreApplication::translate("MapExport", "cannot write %1: %2")
        .arg(file.fileName(), why);
}

QString targetError(const QString& path) {
    struct stat target {};
    if (::stat(QFile::encodeName(path).constData(), &target) == 0 && !S_ISREG(target.st_mode))
        return QCoreApplication::translate(
                   "MapExport", "cannot write %1: it is not a regular file, and is left as it is")
            .arg(path);
    return {};
}

QString openForSaving(QSaveFile& file) {
    if (QString error = targetError(file.fileName()); !error.isEmpty())
        return error;
    // Named until it is known not to be.
    if (!moveFileState(NamedFile))
        return cancelledMessage();
    // Unbuffered: what is written goes through the sink's buffer alone.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return savingError(file);
    if (unnamed(file))
        moveFileState(UnnamedFile);
    return {};
}

QString commit(QSaveFile& file, SaveSink& sink) {
    if (!sink.finish())
        return giveUp(file, sink, QString());
    if (sink.stopped() || !moveFileState(PuttingInPlace))
        return giveUp(file, sink, QString());
    if (!file.commit())
        return savingError(file);
    return {};
}

bool stopAtOnce() {
    int now = fileState.load();
    while ((now == NoFile || now == UnnamedFile) && !fileState.compare_exchange_weak(now, Ending)) {
    }
    return now == NoFile || now == UnnamedFile || now == Ending;
}

QString cancelledMessage() {
    return QStringLiteral("cancelled");
}

} // namespace exporting
