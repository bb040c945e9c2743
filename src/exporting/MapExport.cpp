#include "exporting/MapExport.h"

#include "atlas/caption.h"
#include "drift/palette.h"
#include "map/AgeCaption.h"
#include "map/GeologicTime.h"
#include "map/Legend.h"
#include "map/PinLayer.h"
#include "map/Viewport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPainter>
#include <QPicture>
#include <QSaveFile>
#include <QSvgGenerator>

#include <gif_lib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace exporting {

namespace {

constexpr int kGifPaletteSize = 16;
constexpr qint64 kLargePicture =
    2000 * 2000; // pixels // the twelve map colours, padded to a power of two

QString savingError(const QSaveFile& file) {
    return QCoreApplication::translate("MapExport", "cannot write %1: %2")
        .arg(file.fileName(), file.errorString());
}

// Whether an export is to go on: asked often while a picture is drawn, made into a palette
// picture and written, so that a request to stop ends the work soon.
using KeepGoing = std::function<bool()>;

// What the writers write into: the file being saved, through a buffer of its own that keeps the
// system's word for a failed write ("No space left on device"). Qt's file loses it when a
// write is cut short, and says "Unknown error". Told to stop (by `keepGoing`), it refuses every
// write after, so that the encoder writing into it gives up at once.
class SaveSink : public QIODevice {
public:
    explicit SaveSink(QSaveFile& file, KeepGoing keepGoing = {})
        : file_(file), keepGoing_(std::move(keepGoing)) {
        open(QIODevice::WriteOnly);
    }

    // Whether the export was told to stop; asks again unless it already was.
    bool stopped() {
        if (!stopped_ && keepGoing_ && !keepGoing_())
            stopped_ = true;
        return stopped_;
    }

    // Writes out what is buffered; false, with failure() saying why, when it cannot.
    bool finish() {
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
    const QString& failure() const { return failure_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Once a write has failed the rest is dropped, not refused: the PNG library would print its
    // own word on a refused write; the failure is said once, when the file is committed.
    qint64 writeData(const char* data, qint64 length) override {
        if (stopped())
            return -1;
        if (failure_.isEmpty()) {
            buffer_.append(data, length);
            if (buffer_.size() >= (1 << 16))
                finish();
        }
        return length;
    }

private:
    QSaveFile& file_;
    KeepGoing keepGoing_;
    QByteArray buffer_;
    QString failure_;
    bool stopped_ = false;
};

// Gives up on the file, saying why: that it was told to stop, the system's word for a failed
// write (a full disk, say) when there is one, else `otherwise`.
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

// Only a regular file is replaced: renaming over a pipe, a device or a folder (or a link to one)
// would put a picture where they were. Empty when `path` is a regular file or a new name.
QString targetError(const QString& path) {
    struct stat target {};
    if (::stat(QFile::encodeName(path).constData(), &target) == 0 && !S_ISREG(target.st_mode))
        return QCoreApplication::translate(
                   "MapExport", "cannot write %1: it is not a regular file, and is left as it is")
            .arg(path);
    return {};
}

// Opens `path` for writing beside itself; nothing reaches the name until commit().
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

// Puts the file in place, the last thing an export does: asked to stop up to here, it leaves the
// target as it was; past here the file is in place and the export done.
QString commit(QSaveFile& file, SaveSink& sink) {
    if (!sink.finish())
        return giveUp(file, sink, QString());
    if (sink.stopped() || !moveFileState(PuttingInPlace))
        return giveUp(file, sink, QString());
    if (!file.commit())
        return savingError(file);
    return {};
}

// Rows of a picture worked on between two questions whether to go on.
constexpr int kRowsBetweenAsking = 64;

// The picture as 8-bit palette indices when it has no more than 256 colours, the same pixels
// in a quarter of the memory and in fewer bytes once compressed; a null picture otherwise, and
// when told to stop.
QImage indexedCopy(const QImage& image, const KeepGoing& keepGoing = {}) {
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        return {};
    QImage indexed(image.size(), QImage::Format_Indexed8);
    QList<QRgb> table;
    std::unordered_map<QRgb, unsigned char> indices;
    for (int y = 0; y < image.height(); ++y) {
        if (y % kRowsBetweenAsking == 0 && keepGoing && !keepGoing())
            return {};
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        QRgb last = ~in[0];
        unsigned char lastIndex = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = in[x] | 0xff000000;
            if (pixel != last) {
                auto found = indices.find(pixel);
                if (found == indices.end()) {
                    if (table.size() == 256)
                        return {};
                    found = indices.emplace(pixel, static_cast<unsigned char>(table.size())).first;
                    table.push_back(pixel);
                }
                last = pixel;
                lastIndex = found->second;
            }
            out[x] = lastIndex;
        }
    }
    indexed.setColorTable(table);
    return indexed;
}

// The captions' lettering: a fixed family, so that every run letters alike, and not the one
// the map's names are lettered in. Qt's font engines of one family share one face, and
// lettering text in it between two maps can move the names' outlines by a pixel: the first
// map of a run would differ from the second.
QFont captionFont(double pixelSize) {
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QRgb gifColour(int index) {
    return index < int(drift::kMapColours.size()) ? drift::kMapColours[std::size_t(index)] : 0;
}

int writeToSaveFile(GifFileType* gif, const GifByteType* data, int length) {
    auto* sink = static_cast<SaveSink*>(gif->UserData);
    return int(sink->write(reinterpret_cast<const char*>(data), length));
}

QString gifError(int code) {
    const char* text = GifErrorString(code);
    return QCoreApplication::translate("MapExport", "cannot write the animation: %1")
        .arg(QString::fromUtf8(text ? text : "unknown error"));
}

} // namespace

std::optional<Format> formatFor(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return Format::Png;
    if (suffix == QLatin1String("svg"))
        return Format::Svg;
    if (suffix == QLatin1String("gif"))
        return Format::Gif;
    return std::nullopt;
}

QString checkSize(QSize size) {
    if (size.width() <= 0 || size.height() <= 0)
        return QCoreApplication::translate("MapExport", "a size must be at least 1 x 1 pixels");
    if (size.width() > kMaxWidth)
        return QCoreApplication::translate("MapExport", "a size can be at most %n pixels wide",
                                           nullptr, kMaxWidth);
    if (size.height() > kMaxHeight)
        return QCoreApplication::translate("MapExport", "a size can be at most %n pixels high",
                                           nullptr, kMaxHeight);
    return {};
}

QString checkSpan(double from, double to, double step, double oldest) {
    const int span = static_cast<int>(std::lround(oldest));
    for (const double age : {from, to}) {
        if (!std::isfinite(age) || age < 0 || age > oldest)
            return QCoreApplication::translate(
                "MapExport", "an age must be between 0 and %n million years", nullptr, span);
    }
    if (!std::isfinite(step) || step <= 0)
        return QCoreApplication::translate("MapExport", "a step must be more than 0 million years");
    // One rule for every span: its two ends are frames a step apart at least.
    if (const int whole = static_cast<int>(step); std::abs(from - to) < step - 1e-9)
        return whole == step
                   ? QCoreApplication::translate(
                         "MapExport",
                         "an animation needs two different ages at least %n million years apart",
                         nullptr, whole)
                   : QCoreApplication::translate(
                         "MapExport",
                         "an animation needs two different ages at least %L1 million years apart",
                         "a step with a fraction, such as 0.5")
                         .arg(step);
    return {};
}

QString checkGif(const GifRequest& request) {
    if (QString error = checkSize(request.map.size); !error.isEmpty())
        return error;
    if (request.map.size.width() > kMaxGifSide || request.map.size.height() > kMaxGifSide)
        return QCoreApplication::translate(
            "MapExport", "an animation can be at most %n x %n pixels", nullptr, kMaxGifSide);
    const double oldest = request.map.info ? request.map.info->span : map::oldestAge;
    return checkSpan(request.from, request.to, request.step, oldest);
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

std::vector<double> gifAges(const GifRequest& request) {
    std::vector<double> ages;
    const double span = std::abs(request.to - request.from);
    const double direction = request.to < request.from ? -1 : 1;
    const auto steps = std::size_t(std::floor(span / request.step + 1e-9));
    for (std::size_t i = 0; i <= steps; ++i)
        ages.push_back(request.from + direction * double(i) * request.step);
    if (std::abs(ages.back() - request.to) > 1e-9)
        ages.push_back(request.to);
    return ages;
}

namespace {

const drift::ModelInfo& orDefault(const drift::ModelInfo* info) {
    return info ? *info : drift::Catalogue::defaultModel();
}

} // namespace

QString captionSource(const drift::ModelInfo* info, const drift::ModelInfo* compareInfo) {
    if (compareInfo)
        return QCoreApplication::translate("MapExport", "Plate model: %1, outlined: %2")
            .arg(orDefault(info).shortCitation, compareInfo->shortCitation);
    return QCoreApplication::translate("MapExport", "Plate model: %1")
        .arg(orDefault(info).shortCitation);
}

QString metadataSource(const drift::ModelInfo* info, const drift::ModelInfo* compareInfo) {
    if (compareInfo)
        return QCoreApplication::translate("MapExport", "%1 Compared with: %2")
            .arg(orDefault(info).citation, compareInfo->citation);
    return orDefault(info).citation;
}

QString description(double age, const drift::ModelInfo* info, const drift::ModelInfo* compareInfo) {
    return QCoreApplication::translate("MapExport", "%1. Plate model: %2")
        .arg(map::ageInWords(age), metadataSource(info, compareInfo));
}

namespace {

// The captions' text measured as Qt letters it: the advance of the line in captionFont at the
// size asked, its height the font's, about (0, 0).
class CaptionMetrics final : public atlas::TextMeasure {
public:
    explicit CaptionMetrics(QPaintDevice* device) : device_(device) {}
    drift::Box measure(std::string_view utf8, const atlas::TextStyle& style) const override {
        const QFontMetricsF metrics(captionFont(style.pixelSize), device_);
        const double advance = metrics.horizontalAdvance(
            QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
        return {-advance / 2, -metrics.height() / 2, advance, metrics.height()};
    }

private:
    QPaintDevice* device_;
};

} // namespace

void paintMap(QPainter& painter, const QRectF& target, map::MapRenderer& renderer, double age,
              const map::Viewpoint& view, std::span<const places::Pin> pins,
              const drift::ModelInfo* info, map::CompareOutline* compare,
              const drift::ModelInfo* compareInfo, const map::PinOptions& pinOptions,
              const Overlays& overlays, bool lettered) {
    painter.fillRect(target, QColor::fromRgb(drift::colour::kSurround));
    const bool comparing = compare && compare->model() && renderer.model();
    const QString ageText = map::ageInWords(age);
    const QString sourceText = captionSource(info, comparing ? compareInfo : nullptr);
    // The captions: the age, and under it the model's source in smaller letters, centred in
    // a room under the Earth. The pictures' map has that room in its own shape, where the
    // pictures have their caption; the world map and the globe are drawn above a strip kept for
    // them. A file keeps the pictures' frame, whatever fit the window shows: the captions' room
    // is measured in it.
    map::Viewpoint framed = view;
    framed.fit = map::Viewpoint::Fit::Picture;
    const QByteArray ageUtf8 = ageText.toUtf8(), sourceUtf8 = sourceText.toUtf8();
    const atlas::CaptionLayout captions = atlas::layoutCaptions(
        drift::qt::fromQt(target), framed,
        std::string_view(ageUtf8.constData(), std::size_t(ageUtf8.size())),
        std::string_view(sourceUtf8.constData(), std::size_t(sourceUtf8.size())),
        CaptionMetrics(painter.device()));
    const QRectF earth = drift::qt::toQt(captions.earth);
    const QRectF ageBox = drift::qt::toQt(captions.age),
                 sourceBox = drift::qt::toQt(captions.source);
    const QFont ageFont = captionFont(captions.agePixels);
    const QFont sourceFont = captionFont(captions.sourcePixels);
    // The pins are lettered with the map's names, in one; a file shows no selection.
    map::PinOptions options = pinOptions;
    options.selected = -1;
    // Tracks reach back as far as the model is published for.
    if (options.oldestAge <= 0)
        options.oldestAge = orDefault(info).span;
    renderer.pins().setPins({pins.begin(), pins.end()}, std::move(options));
    // The compared outline goes under the lettering.
    renderer.setCompare(comparing ? compare : nullptr);
    const int layers = renderer.layers();
    renderer.setLayers((lettered ? map::MapRenderer::AllLayers
                                 : map::MapRenderer::AllLayers & ~map::MapRenderer::Names) |
                       (overlays.todayCoasts ? map::MapRenderer::TodayCoasts : 0) |
                       (overlays.latitudes ? map::MapRenderer::Latitudes : 0));
    renderer.paint(painter, earth, age, framed);
    renderer.setLayers(layers);
    renderer.setCompare(nullptr);
    if (!lettered)
        return;
    if (overlays.legend) {
        // One key of everything shown, clear of the captions and of the lettering.
        map::LegendContents contents;
        contents.modelName = orDefault(info).shortCitation;
        if (comparing)
            contents.comparedName =
                compareInfo ? compareInfo->shortCitation
                            : QCoreApplication::translate("MapExport", "Compared model");
        contents.todayCoasts = overlays.todayCoasts;
        contents.latitudes = overlays.latitudes;
        if (const map::PinGeometry* drawn = renderer.pins().lastGeometry())
            contents.takePins(*drawn);
        const std::vector<map::LegendEntry> entries = map::legendEntries(contents);
        std::vector<QRectF> clear = {
            QFontMetricsF(ageFont, painter.device())
                .boundingRect(ageBox, Qt::AlignHCenter | Qt::AlignVCenter, ageText),
            QFontMetricsF(sourceFont, painter.device())
                .boundingRect(sourceBox, Qt::AlignHCenter | Qt::AlignVCenter, sourceText),
        };
        if (const std::optional<QRectF> onMap = renderer.ageCaption().box())
            clear.push_back(*onMap);
        for (const map::Lettering& lettered : renderer.lettering())
            clear.push_back(lettered.box);
        const map::Viewport viewport(earth, framed);
        map::paintLegend(painter, earth, map::legendBox(painter, viewport, entries, clear),
                         entries);
    } else if (comparing) {
        // In a corner that covers neither the captions (the age on the map among them) nor,
        // where it can, the Earth.
        std::vector<QRectF> captions = {
            QFontMetricsF(ageFont, painter.device())
                .boundingRect(ageBox, Qt::AlignHCenter | Qt::AlignVCenter, ageText),
            QFontMetricsF(sourceFont, painter.device())
                .boundingRect(sourceBox, Qt::AlignHCenter | Qt::AlignVCenter, sourceText),
        };
        if (const std::optional<QRectF> onMap = renderer.ageCaption().box())
            captions.push_back(*onMap);
        map::CompareOutline::paintLegend(
            painter, map::Viewport(earth, framed), orDefault(info).shortCitation,
            compareInfo ? compareInfo->shortCitation
                        : QCoreApplication::translate("MapExport", "Compared model"),
            captions);
    }
    painter.save();
    painter.setPen(QColor::fromRgb(drift::colour::kInk));
    painter.setFont(ageFont);
    painter.drawText(ageBox, Qt::AlignHCenter | Qt::AlignVCenter, ageText);
    painter.setFont(sourceFont);
    painter.drawText(sourceBox, Qt::AlignHCenter | Qt::AlignVCenter, sourceText);
    painter.restore();
}

QImage mapImage(const MapRequest& request, map::MapRenderer& renderer) {
    QImage image(request.size, QImage::Format_RGB32);
    image.fill(drift::colour::kSurround);
    renderer.setModel(request.model);
    renderer.setBoundaries(request.boundaries);
    renderer.ageCaption().setShown(request.ageOnMap);
    map::CompareOutline compare;
    compare.setModel(request.compare);
    QPainter painter(&image);
    paintMap(painter, QRectF(QPointF(0, 0), QSizeF(request.size)), renderer, request.age,
             request.view, request.pins, request.info, &compare, request.compareInfo,
             request.pinOptions, request.overlays, request.lettered);
    return image;
}

QImage mapImage(const MapRequest& request) {
    map::MapRenderer renderer;
    return mapImage(request, renderer);
}

QImage mapImageOnce(const MapRequest& request) {
    return drawnOnce(request, {});
}

QImage drawnOnce(const MapRequest& request, const std::function<bool()>& keepGoing) {
    // Recorded first: the renderer draws into a recording as into a drawing, keeping nothing of
    // the picture's size, and the recording is played onto the one picture. (Played in bands of
    // rows, each clipped, it takes many times as long.)
    QPicture recording;
    {
        map::MapRenderer renderer;
        renderer.setModel(request.model);
        renderer.setBoundaries(request.boundaries);
        renderer.ageCaption().setShown(request.ageOnMap);
        map::CompareOutline compare;
        compare.setModel(request.compare);
        QPainter painter(&recording);
        paintMap(painter, QRectF(QPointF(0, 0), QSizeF(request.size)), renderer, request.age,
                 request.view, request.pins, request.info, &compare, request.compareInfo,
                 request.pinOptions, request.overlays, request.lettered);
    }
    QImage image(request.size, QImage::Format_RGB32);
    image.fill(drift::colour::kSurround);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (keepGoing && !keepGoing())
        return {};
    recording.play(&painter);
    return image;
}

namespace {

QString writePngFile(const QString& path, const QImage& image, const QString& title,
                     const QString& source, const KeepGoing& keepGoing) {
    QSaveFile file(path);
    if (QString error = openForSaving(file); !error.isEmpty())
        return error;
    SaveSink sink(file, keepGoing);
    QImageWriter writer(&sink, "png");
    // Qt takes 0 to 100 and scales it to zlib's 0 to 9: this is zlib's usual level, which packs
    // the maps' flat colours tightly in little more time than the fastest.
    writer.setCompression(70);
    // Metadata as text chunks; the writer adds no time of its own.
    writer.setText(QStringLiteral("Title"), title);
    writer.setText(QStringLiteral("Source"), source.isEmpty() ? metadataSource(nullptr) : source);
    writer.setText(QStringLiteral("Software"), QStringLiteral("Pangeo"));
    const QImage indexed = indexedCopy(image, [&] { return !sink.stopped(); });
    if (sink.stopped())
        return giveUp(file, sink, QString());
    if (!writer.write(indexed.isNull() ? image : indexed))
        return giveUp(file, sink, writer.errorString());
    return commit(file, sink);
}

// Asks `progress` whether to go on with `done` of `total` frames told; always yes without one.
KeepGoing asking(const Progress& progress, const int& done, int total) {
    return [&progress, &done, total] { return !progress || progress(done, total); };
}

} // namespace

QString writePng(const QString& path, const QImage& image, const QString& title,
                 const QString& source) {
    return writePngFile(path, image, title, source, {});
}

QString writePng(const QString& path, const MapRequest& request, const Progress& progress) {
    if (QString error = checkSize(request.size); !error.isEmpty())
        return error;
    int done = 0;
    const KeepGoing keepGoing = asking(progress, done, 1);
    // A large picture is drawn once, the quick way (layers kept for the next frame, each as
    // large as the picture) costing four times its memory.
    const bool large = qint64(request.size.width()) * request.size.height() > kLargePicture;
    QImage image = large ? drawnOnce(request, keepGoing) : mapImage(request);
    if (image.isNull())
        return cancelledMessage();
    done = 1;
    if (!keepGoing())
        return cancelledMessage();
    // Only the indexed copy is kept while the file is written, when there is one.
    const QImage indexed = indexedCopy(image, keepGoing);
    if (!keepGoing())
        return cancelledMessage();
    if (!indexed.isNull())
        image = QImage();
    const drift::ModelInfo* compared = request.compare ? request.compareInfo : nullptr;
    return writePngFile(path, indexed.isNull() ? image : indexed,
                        description(request.age, request.info, compared),
                        metadataSource(request.info, compared), keepGoing);
}

QString writeSvg(const QString& path, const MapRequest& request, const Progress& progress) {
    if (QString error = checkSize(request.size); !error.isEmpty())
        return error;
    if (QString error = targetError(path); !error.isEmpty())
        return error;
    // Drawn into memory first, before the file is opened: the generator reports no write errors
    // of its own.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    map::MapRenderer renderer;
    renderer.setModel(request.model);
    renderer.setBoundaries(request.boundaries);
    renderer.ageCaption().setShown(request.ageOnMap);
    map::CompareOutline compare;
    compare.setModel(request.compare);
    const drift::ModelInfo* compared = request.compare ? request.compareInfo : nullptr;
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(request.size);
        generator.setViewBox(QRect(QPoint(0, 0), request.size));
        generator.setResolution(96);
        generator.setTitle(map::ageInWords(request.age));
        generator.setDescription(description(request.age, request.info, compared));
        QPainter painter(&generator);
        paintMap(painter, QRectF(QPointF(0, 0), QSizeF(request.size)), renderer, request.age,
                 request.view, request.pins, request.info, &compare, compared, request.pinOptions,
                 request.overlays);
        painter.end();
    }
    QByteArray svg = buffer.data();
    // The names are lettered as outlines; the description gives them as words as well.
    const QStringList names = renderer.letteredNames();
    if (!names.isEmpty()) {
        const QByteArray words = (QCoreApplication::translate("MapExport", ". Names: %1")
                                      .arg(names.join(QStringLiteral(", ")))
                                      .toHtmlEscaped())
                                     .toUtf8();
        const qsizetype end = svg.indexOf("</desc>");
        if (end >= 0)
            svg.insert(end, words);
    }
    int done = 1;
    if (progress && !progress(done, 1))
        return cancelledMessage();
    QSaveFile file(path);
    if (QString error = openForSaving(file); !error.isEmpty())
        return error;
    SaveSink sink(file, asking(progress, done, 1));
    if (sink.stopped())
        return giveUp(file, sink, QString());
    if (sink.write(svg) != svg.size())
        return giveUp(
            file, sink,
            QCoreApplication::translate("MapExport", "the drawing was not written whole"));
    return commit(file, sink);
}

Quantiser::Quantiser() : cache_(1 << 15, -1) {}

int Quantiser::indexOf(QRgb rgb) {
    const int key = ((qRed(rgb) >> 3) << 10) | ((qGreen(rgb) >> 3) << 5) | (qBlue(rgb) >> 3);
    signed char& cached = cache_[std::size_t(key)];
    if (cached >= 0)
        return cached;
    // The middle of the 15-bit cell, so that the answer does not hang on which pixel came first.
    const int r = ((key >> 10) << 3) | 4, g = (((key >> 5) & 31) << 3) | 4,
              b = ((key & 31) << 3) | 4;
    int best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < drift::kMapColours.size(); ++i) {
        const QRgb c = drift::kMapColours[i];
        const long dr = qRed(c) - r, dg = qGreen(c) - g, db = qBlue(c) - b;
        // Weighted as the eye weighs them, roughly.
        const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = int(i);
        }
    }
    // Exact map colours always map to themselves, whatever their cell's middle is nearest.
    cached = static_cast<signed char>(best);
    return best;
}

void Quantiser::quantise(const QImage& image, std::vector<unsigned char>& out) {
    const QImage rgb =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
            ? image
            : image.convertToFormat(QImage::Format_RGB32);
    out.resize(std::size_t(rgb.width()) * std::size_t(rgb.height()));
    std::size_t k = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        QRgb last = ~line[0];
        unsigned char lastIndex = 0;
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb pixel = line[x] & 0xFFFFFF;
            if (pixel != last) {
                last = pixel;
                const auto exact =
                    std::find(drift::kMapColours.begin(), drift::kMapColours.end(), pixel);
                lastIndex = static_cast<unsigned char>(exact != drift::kMapColours.end()
                                                           ? exact - drift::kMapColours.begin()
                                                           : indexOf(pixel));
            }
            out[k++] = lastIndex;
        }
    }
}

QString writeGif(const QString& path, const GifRequest& request, const Progress& progress) {
    if (QString error = checkGif(request); !error.isEmpty())
        return error;
    QSaveFile file(path);
    if (QString error = openForSaving(file); !error.isEmpty())
        return error;

    const std::vector<double> ages = gifAges(request);
    int done = 0;
    SaveSink sink(file, asking(progress, done, int(ages.size())));
    int code = 0;
    GifFileType* gif = EGifOpen(&sink, &writeToSaveFile, &code);
    if (!gif) {
        file.cancelWriting();
        return gifError(code);
    }
    auto fail = [&](int error) {
        int ignored = 0;
        EGifCloseFile(gif, &ignored);
        // The system's word says more than the library's ("disk full?").
        if (sink.stopped() || !sink.failure().isEmpty())
            return giveUp(file, sink, QString());
        file.cancelWriting();
        return gifError(error);
    };
    EGifSetGifVersion(gif, true);

    GifColorType colours[kGifPaletteSize];
    for (int i = 0; i < kGifPaletteSize; ++i) {
        const QRgb c = gifColour(i);
        colours[i] = {GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }
    ColorMapObject* palette = GifMakeMapObject(kGifPaletteSize, colours);
    const int width = request.map.size.width(), height = request.map.size.height();
    const int screen = EGifPutScreenDesc(gif, width, height, 8, 0, palette);
    GifFreeMapObject(palette);
    if (screen == GIF_ERROR)
        return fail(gif->Error);

    // Round and round: the NETSCAPE2.0 application block with a loop count of 0 (for ever).
    GifByteType loopName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    GifByteType loop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, sizeof loopName, loopName) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif) == GIF_ERROR)
        return fail(gif->Error);

    // The last age mid-sentence: the present in lower case, a period by its name.
    const QString last = std::lround(ages.back()) <= 0
                             ? QCoreApplication::translate("MapExport", "the present day")
                             : map::ageInWords(ages.back());
    const QByteArray comment =
        QCoreApplication::translate("MapExport", "%1 to %2. Plate model: %3")
            .arg(map::ageInWords(ages.front()), last,
                 metadataSource(request.map.info,
                                request.map.compare ? request.map.compareInfo : nullptr))
            .toUtf8();
    // A comment's sub-blocks hold at most 255 bytes each.
    if (EGifPutExtensionLeader(gif, COMMENT_EXT_FUNC_CODE) == GIF_ERROR)
        return fail(gif->Error);
    for (qsizetype at = 0; at < comment.size(); at += 255) {
        const auto length = int(std::min<qsizetype>(255, comment.size() - at));
        if (EGifPutExtensionBlock(gif, length, comment.constData() + at) == GIF_ERROR)
            return fail(gif->Error);
    }
    if (EGifPutExtensionTrailer(gif) == GIF_ERROR)
        return fail(gif->Error);

    map::MapRenderer renderer;
    Quantiser quantiser;
    std::vector<unsigned char> indices;
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = std::max(1, request.frameDelayMs / 10);
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType controlBytes[4];
    EGifGCBToExtension(&control, controlBytes);
    for (const double age : ages) {
        if (!sink.failure().isEmpty() || sink.stopped())
            return fail(E_GIF_ERR_WRITE_FAILED);
        MapRequest frame = request.map;
        frame.age = age;
        const QImage drawn = mapImage(frame, renderer);
        if (sink.stopped())
            return fail(E_GIF_ERR_WRITE_FAILED);
        quantiser.quantise(drawn, indices);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof controlBytes, controlBytes) ==
                GIF_ERROR ||
            EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_ERROR)
            return fail(gif->Error);
        for (int y = 0; y < height; ++y) {
            if (EGifPutLine(gif, indices.data() + std::size_t(y) * std::size_t(width), width) ==
                GIF_ERROR)
                return fail(gif->Error);
        }
        ++done;
    }
    if (sink.stopped())
        return fail(E_GIF_ERR_WRITE_FAILED);
    if (EGifCloseFile(gif, &code) == GIF_ERROR) {
        if (sink.stopped() || !sink.failure().isEmpty())
            return giveUp(file, sink, QString());
        file.cancelWriting();
        return gifError(code);
    }
    return commit(file, sink);
}

QString writeMap(const QString& path, const MapRequest& request, const GifRequest& gif,
                 const Progress& progress) {
    const std::optional<Format> format = formatFor(path);
    if (!format)
        return QCoreApplication::translate(
                   "MapExport", "cannot tell the format of %1: name it .png, .svg or .gif")
            .arg(path);
    switch (*format) {
    case Format::Png:
        return writePng(path, request, progress);
    case Format::Svg:
        return writeSvg(path, request, progress);
    case Format::Gif: {
        GifRequest span = gif;
        span.map = request;
        return writeGif(path, span, progress);
    }
    }
    return {};
}

} // namespace exporting
