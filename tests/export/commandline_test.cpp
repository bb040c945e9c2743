// The program's headless command line, run as a process of its own with no display: exports,
// "where was it", help and version, and every value it cannot use refused alike.
#include "GifReader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

struct Outcome {
    int exitCode = -1;
    QString out, err;
};

// Runs the program with no display of any kind and no platform chosen for it.
Outcome pangeo(const QStringList& arguments, const QString& folder = QString()) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(env);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(QStringLiteral(PANGEO_EXECUTABLE), arguments);
    Outcome run;
    if (!process.waitForFinished(50000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
}

struct BadRow {
    const char* name;
    QStringList arguments;
    const char* says; // part of the one line on standard error
};

class CommandLineRefuses : public testing::TestWithParam<BadRow> {};

} // namespace

TEST_P(CommandLineRefuses, WithOneLineExitCode2AndNoFile) {
    QTemporaryDir dir;
    const Outcome run = pangeo(GetParam().arguments, dir.path());
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("pangeo: "))) << run.err.toStdString();
    EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith(u'\n'));
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(GetParam().says))) << run.err.toStdString();
    EXPECT_EQ(entries(dir.path()), QStringList()) << "nothing left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Values, CommandLineRefuses,
    testing::Values(
        BadRow{"AgeTooOld", {"--age", "411", "--export", "m.png"}, "from 0 to 410"},
        BadRow{"AgeNegative", {"--age=-1", "--export", "m.png"}, "from 0 to 410"},
        BadRow{"AgeNotANumber", {"--age", "old", "--export", "m.png"}, "'old'"},
        BadRow{"AgeWithTrailingText", {"--age", "200ma", "--export", "m.png"}, "'200ma'"},
        BadRow{"UnknownPlace", {"--place", "Atlantis", "--export", "m.png"}, "Atlantis"},
        BadRow{"TrackWithoutPlace", {"--track", "--export", "m.png"}, "--track"},
        BadRow{
            "OneUnknownPlaceAmongKnownOnes",
            {"--place", "London", "--place", "Atlantis", "--place", "Paris", "--export", "m.png"},
            "Atlantis"},
        BadRow{"PlaceNotYetFormed",
               {"--age", "100", "--place", "Osaka", "--export", "m.png"},
               "had not yet formed"},
        BadRow{"PlaceNotYetFormedAtTheGifsStart",
               {"--from", "100", "--to", "0", "--place", "Osaka", "--export", "m.gif"},
               "had not yet formed"},
        BadRow{"SizeZeroWide", {"--size", "0x100", "--export", "m.png"}, "at least 1 x 1"},
        BadRow{"SizeZeroHigh", {"--size", "100x0", "--export", "m.svg"}, "at least 1 x 1"},
        BadRow{"SizePastTheLimit", {"--size", "8001x100", "--export", "m.png"}, "8000"},
        BadRow{"SizeNotWidthByHeight", {"--size", "big", "--export", "m.png"}, "WIDTHxHEIGHT"},
        BadRow{"SizeNegative", {"--size", "-10x10", "--export", "m.png"}, "WIDTHxHEIGHT"},
        BadRow{"UnknownView", {"--view", "mercator", "--export", "m.png"}, "map or globe"},
        BadRow{"CentrePastTheDateLine", {"--centre", "181", "--export", "m.png"}, "-180 to 180"},
        BadRow{"CentreNotANumber", {"--centre", "east", "--export", "m.png"}, "'east'"},
        BadRow{"UnknownExtension", {"--export", "m.bmp"}, ".png, .svg or .gif"},
        BadRow{"NoExtension", {"--export", "map"}, ".png, .svg or .gif"},
        BadRow{"FolderThatDoesNotExist", {"--export", "no/such/folder/m.png"}, "cannot write"},
        BadRow{"GifFromAndToTheSame",
               {"--from", "5", "--to", "5", "--export", "m.gif"},
               "two different ages"},
        BadRow{"GifFromTooOld", {"--from", "500", "--export", "m.gif"}, "from 0 to 410"},
        BadRow{"WhereUnknownPlace", {"--where", "Atlantis"}, "No place called \"Atlantis\""},
        BadRow{"WhereAgeTooOld", {"--where", "London", "--age", "1000"}, "from 0 to 410"},
        BadRow{"WhereAmbiguous", {"--where", "Kingston"}, "more than one country"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeadlessRun, WhereGivesLatitudeAndLongitudeAtTheAge) {
    // London at 200 Ma, as the reconstruction's table has it: 38.6 N, 13.0 E.
    const Outcome then = pangeo({"--where", "London", "--age", "200"});
    ASSERT_EQ(then.exitCode, 0) << then.err.toStdString();
    EXPECT_TRUE(then.err.isEmpty()) << then.err.toStdString();
    ASSERT_TRUE(then.out.endsWith(u'\n'));
    const QStringList parts = then.out.trimmed().split(u' ');
    ASSERT_EQ(parts.size(), 2) << then.out.toStdString();
    EXPECT_NEAR(parts[0].toDouble(), 38.6, 0.1);
    EXPECT_NEAR(parts[1].toDouble(), 13.0, 0.15);
    // Without an age, today; south and west negative.
    EXPECT_EQ(pangeo({"--where", "Sao Paulo"}).out, QStringLiteral("-23.53 -46.62\n"));
}

TEST(HeadlessRun, HelpAndVersionPrintAndExit) {
    const Outcome help = pangeo({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--export", "--age", "--size", "--view", "--centre", "--place",
                               "--where", "--from", "--to", "--explore", "--version"})
        EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;
    const Outcome version = pangeo({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("pangeo ")));
    EXPECT_EQ(version.out.count(u'\n'), 1);
}

TEST(HeadlessRun, ExportsWithoutADisplayTheSameBytesEveryRun) {
    QTemporaryDir dir;
    struct Row {
        const char* file;
        QStringList extra;
    };
    const Row rows[] = {
        {"m.png", {"--age", "200", "--size", "618x500", "--place", "London", "--place", "Paris"}},
        {"m.svg", {"--age", "65", "--size", "400x300", "--view", "globe", "--centre", "-40"}},
        {"m.gif", {"--from", "4", "--to", "0", "--size", "160x130"}},
        {"t.png",
         {"--age", "200", "--size", "618x500", "--place", "London", "--place", "Paris", "--track"}},
        {"t.gif",
         {"--from", "3", "--to", "0", "--size", "160x130", "--place", "Berlin", "--track"}},
    };
    for (const Row& row : rows) {
        QByteArray first;
        for (int i = 0; i < 2; ++i) {
            const Outcome run = pangeo(QStringList{"--export", row.file} + row.extra, dir.path());
            EXPECT_EQ(run.exitCode, 0) << row.file << run.err.toStdString();
            EXPECT_TRUE(run.err.isEmpty()) << row.file << run.err.toStdString();
            const QByteArray bytes = contents(dir.filePath(row.file));
            ASSERT_FALSE(bytes.isEmpty()) << row.file;
            if (i == 0)
                first = bytes;
            else
                EXPECT_EQ(bytes, first) << row.file;
        }
    }
    EXPECT_EQ(QImageReader(dir.filePath("m.png")).size(), QSize(618, 500));
    EXPECT_TRUE(QImageReader(dir.filePath("m.png")).text("Title").startsWith("Jurassic, 200"));
    const GifContents gif = readGif(dir.filePath("m.gif"));
    EXPECT_EQ(gif.frames, 5);
    EXPECT_EQ(gif.palette.size(), 16u);
    EXPECT_EQ(entries(dir.path()), (QStringList{"m.gif", "m.png", "m.svg", "t.gif", "t.png"}));
    EXPECT_NE(contents(dir.filePath("t.png")), contents(dir.filePath("m.png")))
        << "--track draws the places' tracks";
}

TEST(HeadlessRun, ExportsAMapAtTheDefaultSizeAndAGifDownToToday) {
    QTemporaryDir dir;
    const Outcome png = pangeo({"--export", "m.png"}, dir.path());
    ASSERT_EQ(png.exitCode, 0) << png.err.toStdString();
    EXPECT_EQ(QImageReader(dir.filePath("m.png")).size(), QSize(1236, 1000));
    // From --age down to the present in 1 Myr steps, both ends shown.
    const Outcome gif = pangeo({"--age", "3", "--size", "100x80", "--export", "m.gif"}, dir.path());
    ASSERT_EQ(gif.exitCode, 0) << gif.err.toStdString();
    EXPECT_EQ(readGif(dir.filePath("m.gif")).frames, 4);
}
