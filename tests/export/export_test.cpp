// The export library: PNG, SVG and animated GIF of the map, written whole or not at all, the
// same bytes for the same request, with the age and the model's source on board.
#include "GifReader.h"

#include "drift/model.h"
#include "drift/palette.h"
#include "exporting/MapExport.h"
#include "exporting/Quantiser.h"
#include "map/PinLayer.h"
#include "places/placeindex.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <functional>
#include <set>

#if defined(__SANITIZE_ADDRESS__)
#define PANGEO_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PANGEO_LEAK_CHECKED 1
#endif
#endif
#ifdef PANGEO_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

using namespace exporting;

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

MapRequest request(double age, QSize size) {
    MapRequest r;
    r.model = &drift::Model::builtIn();
    r.age = age;
    r.size = size;
    return r;
}

// The full reference goes into the metadata, the short one into the caption.
const QString kSource = drift::Catalogue::defaultModel().citation;
const QString kCaption =
    QStringLiteral("Plate model: ") + drift::Catalogue::defaultModel().shortCitation;

} // namespace

TEST(Export, FormatComesFromTheExtension) {
    EXPECT_EQ(formatFor("triassic.png"), Format::Png);
    EXPECT_EQ(formatFor("dir.gif/map.SVG"), Format::Svg);
    EXPECT_EQ(formatFor("drift.Gif"), Format::Gif);
    EXPECT_EQ(formatFor("map.bmp"), std::nullopt);
    EXPECT_EQ(formatFor("png"), std::nullopt);
    EXPECT_EQ(formatFor("map.png.txt"), std::nullopt);
}

TEST(Export, SizesAreRefusedOutsideOneTo8000Pixels) {
    struct Row {
        QSize size;
        bool ok;
    };
    const Row rows[] = {{{1, 1}, true},      {{8000, 6473}, true}, {{0, 10}, false},
                        {{10, 0}, false},    {{-5, 10}, false},    {{8001, 10}, false},
                        {{100, 8001}, false}};
    for (const Row& row : rows)
        EXPECT_EQ(checkSize(row.size).isEmpty(), row.ok)
            << row.size.width() << "x" << row.size.height();
}

TEST(Export, AGifsAgesRunFromOneEndToTheOtherAndKeepBothEnds) {
    auto ages = [](double from, double to, double step) {
        GifRequest r;
        r.from = from;
        r.to = to;
        r.step = step;
        return gifAges(r);
    };
    EXPECT_EQ(ages(3, 0, 1), (std::vector<double>{3, 2, 1, 0}));
    EXPECT_EQ(ages(0, 2, 1), (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(ages(10, 0, 3), (std::vector<double>{10, 7, 4, 1, 0}));
    EXPECT_EQ(ages(225, 0, 1).size(), 226u);
    EXPECT_FALSE(checkSpan(5, 5, 1).isEmpty());
    EXPECT_FALSE(checkSpan(411, 0, 1).isEmpty());
    EXPECT_FALSE(checkSpan(0, -1, 1).isEmpty());
    EXPECT_FALSE(checkSpan(10, 0, 0).isEmpty());
    EXPECT_TRUE(checkSpan(410, 0, 1).isEmpty());
    // One rule for every span: both ends frames, a step apart at least.
    EXPECT_FALSE(checkSpan(1e-10, 0, 1).isEmpty());
    EXPECT_FALSE(checkSpan(0.5, 0, 1).isEmpty());
    EXPECT_TRUE(checkSpan(1, 0, 1).isEmpty());
    EXPECT_TRUE(checkSpan(0, 1, 1).isEmpty());
    // An animation's frames are at most 2000 pixels a side.
    GifRequest wide;
    wide.map = request(0, {kMaxGifSide + 1, 100});
    EXPECT_FALSE(checkGif(wide).isEmpty());
    wide.map.size = {kMaxGifSide, kMaxGifSide};
    EXPECT_TRUE(checkGif(wide).isEmpty());
    wide.map.size = {100, kMaxGifSide + 1};
    EXPECT_FALSE(checkGif(wide).isEmpty());
}

TEST(Export, AMapWithoutLetteringKeepsTheMapAndLeavesTheCaptionsRoomPlain) {
    // The globe stands above the captions' strip; the cut map holds their room in its shape.
    for (const map::Viewpoint::Kind kind :
         {map::Viewpoint::Kind::Globe, map::Viewpoint::Kind::Map}) {
        SCOPED_TRACE(kind == map::Viewpoint::Kind::Globe ? "globe" : "map");
        MapRequest lettered = request(100, {400, 225});
        lettered.view.kind = kind;
        MapRequest bare = lettered;
        bare.lettered = false;
        const QImage withText = mapImage(lettered), without = mapImage(bare);
        ASSERT_EQ(without.size(), withText.size());
        int differing = 0;
        for (int y = 0; y < without.height(); ++y)
            for (int x = 0; x < without.width(); ++x)
                differing += without.pixel(x, y) != withText.pixel(x, y);
        // The names and the captions are gone, and nothing else: they cover a little of the
        // picture.
        EXPECT_GT(differing, 100);
        EXPECT_LT(differing, without.width() * without.height() / 12);
        // Where the lettered picture writes the age under the map, the picture without is plain.
        int captionInk = 0, left = 0;
        for (int y = without.height() * 9 / 10; y < without.height(); ++y)
            for (int x = 0; x < without.width(); ++x) {
                captionInk += withText.pixel(x, y) != withText.pixel(0, y);
                left += without.pixel(x, y) != QColor::fromRgb(drift::colour::kSurround).rgb();
            }
        EXPECT_GT(captionInk, 0);
        EXPECT_EQ(left, 0);
    }
}

TEST(Export, PngKeepsEveryPixelAndUsesAPaletteWhenThePictureAllows) {
    QTemporaryDir dir;
    // The map as drawn, read back pixel for pixel.
    const MapRequest map = request(200, {309, 250});
    ASSERT_EQ(writePng(dir.filePath("map.png"), map), QString());
    const QImage drawn = mapImage(map).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(QImage(dir.filePath("map.png")).convertToFormat(QImage::Format_RGB32), drawn);
    // Stored, it would be 309 x 250 x 3 bytes.
    EXPECT_LT(QFile(dir.filePath("map.png")).size(), 309 * 250);

    // Drawn once, as a large picture is, it is the same map.
    const QImage once = mapImageOnce(map).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(once.size(), drawn.size());
    int differing = 0;
    for (int y = 0; y < once.height(); ++y)
        for (int x = 0; x < once.width(); ++x) {
            const QRgb a = once.pixel(x, y), b = drawn.pixel(x, y);
            differing += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                             std::abs(qBlue(a) - qBlue(b)) >
                         96;
        }
    // Edges and thin lines are smoothed a little differently; the land, the sea and the names are
    // where they were.
    EXPECT_LT(differing, once.width() * once.height() / 25);

    // A picture of few colours is written as palette indices, still pixel for pixel.
    QImage few(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < few.height(); ++y)
        for (int x = 0; x < few.width(); ++x)
            few.setPixel(x, y, drift::kMapColours[std::size_t((x / 7 + y / 5) % 12)]);
    ASSERT_EQ(writePng(dir.filePath("few.png"), few, QStringLiteral("few")), QString());
    QImageReader reader(dir.filePath("few.png"));
    const QImage read = reader.read();
    EXPECT_EQ(read.format(), QImage::Format_Indexed8);
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), few);
    // 257 colours are kept as colours.
    for (int i = 0; i < 257; ++i)
        few.setPixel(i, 0, qRgb(i % 256, i / 256, 7));
    ASSERT_EQ(writePng(dir.filePath("many.png"), few, QStringLiteral("many")), QString());
    EXPECT_EQ(QImage(dir.filePath("many.png")).convertToFormat(QImage::Format_RGB32), few);
    EXPECT_NE(QImageReader(dir.filePath("many.png")).read().format(), QImage::Format_Indexed8);
}

TEST(Export, ProgressCountsTheFramesAndCanStopAnExportLeavingNothing) {
    QTemporaryDir dir;
    GifRequest span;
    span.map = request(0, {80, 60});
    span.from = 4;
    span.to = 0;
    // Told each count in order, and told it again while a frame is drawn and written.
    std::vector<std::pair<int, int>> told;
    const auto tell = [&](int done, int total) {
        if (told.empty() || told.back() != std::pair(done, total))
            told.emplace_back(done, total);
        return true;
    };
    ASSERT_EQ(writeGif(dir.filePath("all.gif"), span, tell), QString());
    EXPECT_EQ(told,
              (std::vector<std::pair<int, int>>{{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
    // Stopped at the third frame, or once a picture is drawn: nothing is written.
    const auto stopAtTwo = [](int done, int) { return done < 2; };
    EXPECT_EQ(writeGif(dir.filePath("stopped.gif"), span, stopAtTwo), cancelledMessage());
    const auto stop = [](int, int) { return false; };
    EXPECT_EQ(writePng(dir.filePath("stopped.png"), span.map, stop), cancelledMessage());
    EXPECT_EQ(writeSvg(dir.filePath("stopped.svg"), span.map, stop), cancelledMessage());
    EXPECT_EQ(QDir(dir.path())
                  .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System),
              QStringList{"all.gif"});
}

// Told to stop at any of its questions, every writer leaves the file it would replace as it was;
// its last question comes just before the new file is put in place.
TEST(Export, StoppedAtAnyQuestionAWriterLeavesTheOldFileOrPutsTheNewOneWhole) {
    GifRequest span;
    span.map = request(10, {80, 60});
    span.map.pins.push_back(places::Pin::at(
        *span.map.model,
        places::PlaceIndex::builtIn()
            .places()[std::size_t(places::PlaceIndex::builtIn().named(u"London").front())]));
    span.map.pinOptions.allTracks = true;
    span.from = 1;
    span.to = 0;
    const struct {
        const char* file;
        std::function<QString(const QString&, const Progress&)> write;
    } writers[] = {
        {"m.png",
         [&](const QString& path, const Progress& p) { return writePng(path, span.map, p); }},
        {"m.svg",
         [&](const QString& path, const Progress& p) { return writeSvg(path, span.map, p); }},
        {"m.gif", [&](const QString& path, const Progress& p) { return writeGif(path, span, p); }},
    };
    for (const auto& writer : writers) {
        QTemporaryDir dir;
        const QString path = dir.filePath(writer.file);
        // Stopped at the first question, the second, and so on, until one run is never stopped.
        bool finished = false;
        int stopped = 0;
        for (int stopAt = 1; !finished && stopAt < 100000; ++stopAt) {
            SCOPED_TRACE(std::string(writer.file) + " stopped at question " +
                         std::to_string(stopAt));
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
            old.close();
            int asked = 0;
            const QString error = [&] {
#ifdef PANGEO_LEAK_CHECKED
                // Qt's PNG writer loses its table of row pointers when libpng gives up on a write
                // told to stop (libpng's jump back skips the delete): Qt's, not ours to free.
                const bool png = QString::fromLatin1(writer.file).endsWith(u".png");
                if (png)
                    __lsan_disable();
#endif
                const QString said = writer.write(path, [&](int, int) { return ++asked < stopAt; });
#ifdef PANGEO_LEAK_CHECKED
                if (png)
                    __lsan_enable();
#endif
                return said;
            }();
            finished = asked < stopAt;
            // Told no once, it stops and leaves the old file; never told no, it puts the new one.
            if (finished) {
                EXPECT_EQ(error, QString());
                EXPECT_NE(contents(path), QByteArray("old"));
                EXPECT_FALSE(QImageReader(path).size().isEmpty());
            } else {
                EXPECT_EQ(error, cancelledMessage());
                EXPECT_EQ(contents(path), QByteArray("old"));
                ++stopped;
            }
            EXPECT_EQ(QDir(dir.path())
                          .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden |
                                     QDir::System),
                      QStringList{writer.file});
        }
        EXPECT_TRUE(finished) << writer.file;
        // Asked while it is written, not only once it is drawn.
        EXPECT_GT(stopped, 3) << writer.file;
    }
}

TEST(Export, PngHasTheSizeAskedTheAgeAndTheSourceAndTheSameBytesEveryTime) {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.png"), b = dir.filePath("b.png");
    ASSERT_EQ(writePng(a, request(200, {618, 500})), QString());
    ASSERT_EQ(writePng(b, request(200, {618, 500})), QString());
    EXPECT_EQ(contents(a), contents(b));

    QImageReader reader(a);
    EXPECT_EQ(reader.size(), QSize(618, 500));
    EXPECT_EQ(reader.text("Title"),
              QStringLiteral("Jurassic, 200 million years ago. Plate model: ") + kSource);
    EXPECT_EQ(reader.text("Source"), kSource);
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull());
    // The map is drawn: sea and land are both there, and the corners are the surround.
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
    EXPECT_TRUE(colours.count(drift::colour::kSea));
    EXPECT_TRUE(colours.count(drift::colour::kLand));
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, drift::colour::kSurround);

    // Another age is another picture.
    ASSERT_EQ(writePng(b, request(100, {618, 500})), QString());
    EXPECT_NE(contents(a), contents(b));
}

TEST(Export, SvgIsAVectorDrawingWithTitleDescriptionAndCaptionsAsText) {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.svg"), b = dir.filePath("b.svg");
    ASSERT_EQ(writeSvg(a, request(135, {618, 500})), QString());
    ASSERT_EQ(writeSvg(b, request(135, {618, 500})), QString());
    const QByteArray svg = contents(a);
    EXPECT_EQ(svg, contents(b));

    QXmlStreamReader xml(svg);
    QString title, desc;
    QStringList texts;
    int paths = 0, images = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"title")
            title = xml.readElementText();
        else if (xml.name() == u"desc")
            desc = xml.readElementText();
        else if (xml.name() == u"text")
            texts << xml.readElementText().simplified();
        else if (xml.name() == u"path")
            ++paths;
        else if (xml.name() == u"image")
            ++images;
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(title, QStringLiteral("Cretaceous, 135 million years ago"));
    EXPECT_TRUE(desc.contains(kSource)) << desc.toStdString();
    EXPECT_TRUE(desc.contains(QStringLiteral("Names: "))) << desc.toStdString();
    EXPECT_TRUE(texts.contains(title)) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(kCaption)) << texts.join('|').toStdString();
    EXPECT_GT(paths, 10);
    EXPECT_EQ(images, 0) << "no pictures inside the drawing";
}

TEST(Export, GifHasAFramePerAgeTheMapColoursAndTheSameBytesEveryTime) {
    QTemporaryDir dir;
    GifRequest r;
    r.map = request(0, {309, 250});
    r.from = 12;
    r.to = 0;
    r.step = 3;
    const QString a = dir.filePath("a.gif"), b = dir.filePath("b.gif");
    ASSERT_EQ(writeGif(a, r), QString());
    ASSERT_EQ(writeGif(b, r), QString());
    EXPECT_EQ(contents(a), contents(b));

    const GifContents gif = readGif(a);
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.width, 309);
    EXPECT_EQ(gif.height, 250);
    EXPECT_EQ(gif.frames, 5); // 12, 9, 6, 3, 0
    ASSERT_EQ(gif.palette.size(), 16u);
    for (std::size_t i = 0; i < drift::kMapColours.size(); ++i)
        EXPECT_EQ(gif.palette[i], drift::kMapColours[i]) << i;
    EXPECT_TRUE(gif.loops);
    EXPECT_EQ(gif.delays, std::vector<int>(5, 10));
    EXPECT_NE(gif.comment.find(kSource.toStdString()), std::string::npos) << gif.comment;
    EXPECT_NE(gif.comment.find("12 million years ago to the present day"), std::string::npos)
        << gif.comment;
}

TEST(Export, EveryGifPixelIsOneOfTheTwelveMapColours) {
    QTemporaryDir dir;
    GifRequest r;
    r.map = request(0, {200, 160});
    r.from = 225;
    r.to = 224;
    const QString path = dir.filePath("span.gif");
    ASSERT_EQ(writeGif(path, r), QString());
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.toLocal8Bit().constData(), &error);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    std::set<int> used;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& frame = gif->SavedImages[i];
        const int n = frame.ImageDesc.Width * frame.ImageDesc.Height;
        for (int k = 0; k < n; ++k)
            used.insert(frame.RasterBits[k]);
    }
    DGifCloseFile(gif, &error);
    EXPECT_LT(*used.rbegin(), 12);
    EXPECT_TRUE(used.count(1) && used.count(2)) << "sea and land";
}

TEST(Export, TheQuantiserKeepsMapColoursAndSendsBlendsToANeighbour) {
    Quantiser q;
    for (std::size_t i = 0; i < drift::kMapColours.size(); ++i) {
        QImage one(1, 1, QImage::Format_RGB32);
        one.setPixel(0, 0, drift::kMapColours[i]);
        std::vector<unsigned char> out;
        q.quantise(one, out);
        EXPECT_EQ(out.at(0), i);
    }
    // Nearly sea is sea; nearly land is land; a mid grey between ink and white is an ink edge.
    EXPECT_EQ(q.indexOf(0xB2E5F5), 1);
    EXPECT_EQ(q.indexOf(0xFDD4B7), 2);
    EXPECT_EQ(q.indexOf(0x7A7F7E), 7);
}

TEST(Export, ARefusedOrFailedWriteLeavesTheFolderAsItWas) {
    QTemporaryDir dir;
    const QString existing = dir.filePath("keep.png");
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    GifRequest span;
    span.map = request(0, {100, 80});
    span.from = span.to = 3;
    EXPECT_FALSE(writeGif(dir.filePath("keep.png"), span).isEmpty());
    EXPECT_FALSE(writePng(existing, request(0, {0, 80})).isEmpty());
    EXPECT_FALSE(writeSvg(existing, request(0, {9000, 80})).isEmpty());
    EXPECT_FALSE(writePng(dir.filePath("no/such/folder/map.png"), request(0, {10, 10})).isEmpty());
    // A folder where the file should go cannot be written over.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.png"));
    EXPECT_FALSE(writePng(dir.filePath("taken.png"), request(0, {10, 10})).isEmpty());
    // Nor a device, directly or through a link.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), dir.filePath("null.png")));
    EXPECT_TRUE(writePng(dir.filePath("null.png"), request(0, {10, 10}))
                    .contains(QStringLiteral("not a regular file")));
    EXPECT_FALSE(writeSvg(QStringLiteral("/dev/null"), request(0, {10, 10})).isEmpty());

    EXPECT_EQ(contents(existing), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              (QStringList{"keep.png", "null.png", "taken.png"}));
    EXPECT_TRUE(QFileInfo(dir.filePath("null.png")).isSymLink());
}

TEST(Export, PlacesAreMarkedWhereTheyWereAtTheAge) {
    const drift::Model& model = drift::Model::builtIn();
    const places::PlaceIndex& index = places::PlaceIndex::builtIn();
    const std::vector<int> london = index.named(u"London");
    ASSERT_EQ(london.size(), 1u);
    MapRequest plain = request(200, {618, 500});
    MapRequest pinned = plain;
    pinned.pins.push_back(places::Pin::at(model, index.places()[std::size_t(london[0])]));
    const QImage without = mapImage(plain), with = mapImage(pinned);
    ASSERT_EQ(with.size(), without.size());

    // London at 200 Ma, 38.6 N 13.0 E: the pin changes the map there and nowhere far from it.
    const auto at = map::projectOnView(QRectF(0, 0, 618, 500), {}, {13.0, 38.6});
    ASSERT_TRUE(at.has_value());
    int near = 0, far = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                ++(QLineF(*at, QPointF(x, y)).length() < 80 ? near : far);
    EXPECT_GT(near, 20);
    EXPECT_EQ(far, 0);
    // The pins' lettering leaves the next maps as they were.
    EXPECT_EQ(mapImage(plain), without);
    EXPECT_EQ(mapImage(pinned), with);
}

TEST(Export, AFileKeepsThePicturesFrameWhateverFitTheWindowShows) {
    // The window fits the outline to its view; a file keeps the room for its captions, so a map
    // saved from the window is the map an export of the same age and view draws.
    for (const map::Viewpoint::Kind kind :
         {map::Viewpoint::Kind::Map, map::Viewpoint::Kind::Globe}) {
        MapRequest fitted = request(150, {900, 700});
        fitted.view.kind = kind;
        fitted.view.fit = map::Viewpoint::Fit::Outline;
        MapRequest framed = fitted;
        framed.view.fit = map::Viewpoint::Fit::Picture;
        EXPECT_EQ(mapImage(fitted), mapImage(framed));
    }
}

// Merdith et al. and Scotese at 700 Ma: the second model's land outlined over the first, and
// both named, with the age in words, in the caption and in each file's metadata.
TEST(Export, AComparedModelIsOutlinedAndBothAreNamed) {
    const drift::ModelInfo& merdith = *drift::Catalogue::find(u"merdith2021");
    const drift::ModelInfo& paleomap = *drift::Catalogue::find(u"paleomap");
    MapRequest r = request(700, {618, 500});
    r.model = &drift::Catalogue::model(merdith);
    r.info = &merdith;
    EXPECT_TRUE(checkSpan(1000, 0, 1, merdith.span).isEmpty());
    EXPECT_FALSE(checkSpan(1001, 0, 1, merdith.span).isEmpty());
    const QImage alone = mapImage(r);
    r.compare = &drift::Catalogue::model(paleomap);
    r.compareInfo = &paleomap;
    const QImage both = mapImage(r);
    int darkened = 0;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x)
            darkened += qGray(both.pixel(x, y)) < 90 && qGray(alone.pixel(x, y)) > 150;
    EXPECT_GT(darkened, 500) << "the outline is drawn";

    QTemporaryDir dir;
    const QString png = dir.filePath("both.png"), svg = dir.filePath("both.svg");
    ASSERT_EQ(writePng(png, r), QString());
    QImageReader reader(png);
    EXPECT_TRUE(reader.text("Title").startsWith("Cryogenian, 700 million years ago. Plate model: " +
                                                merdith.citation))
        << reader.text("Title").toStdString();
    EXPECT_TRUE(reader.text("Source").contains(merdith.citation));
    EXPECT_TRUE(reader.text("Source").contains(paleomap.citation));

    ASSERT_EQ(writeSvg(svg, r), QString());
    const QString drawing = QString::fromUtf8(contents(svg));
    EXPECT_TRUE(drawing.contains(paleomap.citation.toHtmlEscaped()));
    const QString caption =
        "Plate model: " + merdith.shortCitation + ", outlined: " + paleomap.shortCitation;
    EXPECT_TRUE(drawing.contains(caption.toHtmlEscaped())) << caption.toStdString();
    EXPECT_TRUE(drawing.contains(">Cryogenian, 700 million years ago<"));

    GifRequest gif;
    gif.map = r;
    gif.from = 702;
    gif.to = 700;
    ASSERT_EQ(writeGif(dir.filePath("both.gif"), gif), QString());
    const GifContents read = readGif(dir.filePath("both.gif"));
    EXPECT_NE(read.comment.find(paleomap.citation.toStdString()), std::string::npos)
        << read.comment;
}
