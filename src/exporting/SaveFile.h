// Writing a file safely: beside its target, through a sink that keeps the system's word for a
// failed write, and renamed into place only once it is whole, so that a failed or stopped export
// leaves nothing behind and any old file as it was. What the PNG, SVG and GIF writers share.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

#include <functional>

namespace exporting {

// Whether an export is to go on: asked often while a picture is drawn, made into a palette
// picture and written, so that a request to stop ends the work soon.
using KeepGoing = std::function<bool()>;

// Asks `progress` whether to go on with `done` of `total` frames told; always yes without one.
// Both are kept by reference: `done` counts on as the frames are written.
KeepGoing asking(const std::function<bool(int done, int total)>& progress, const int& done,
                 int total);

// What the writers write into: the file being saved, through a buffer of its own that keeps the
// system's word for a failed write ("No space left on device"). Qt's file loses it when a
// write is cut short, and says "Unknown error". Told to stop (by `keepGoing`), it refuses every
// write after, so that the encoder writing into it gives up at once.
class SaveSink : public QIODevice {
public:
    explicit SaveSink(QSaveFile& file, KeepGoing keepGoing = {});

    // Whether the export was told to stop; asks again unless it already was.
    bool stopped();

    // Writes out what is buffered; false, with failure() saying why, when it cannot.
    bool finish();
    const QString& failure() const { return failure_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Once a write has failed the rest is dropped, not refused: the PNG library would print its
    // own word on a refused write; the failure is said once, when the file is committed.
    qint64 writeData(const char* data, qint64 length) override;

private:
    QSaveFile& file_;
    KeepGoing keepGoing_;
    QByteArray buffer_;
    QString failure_;
    bool stopped_ = false;
};

// Gives up on the file, saying why: that it was told to stop, the system's word for a failed
// write (a full disk, say) when there is one, else `otherwise`.
QString giveUp(QSaveFile& file, SaveSink& sink, const QString& otherwise);

// Only a regular file is replaced: renaming over a pipe, a device or a folder (or a link to one)
// would put a picture where they were. Empty when `path` is a regular file or a new name.
QString targetError(const QString& path);

// Opens `path` for writing beside itself; nothing reaches the name until commit().
QString openForSaving(QSaveFile& file);

// Puts the file in place, the last thing an export does: asked to stop up to here, it leaves the
// target as it was; past here the file is in place and the export done.
QString commit(QSaveFile& file, SaveSink& sink);

} // namespace exporting
