// The program's headless command line, run as a process of its own with no display: exports,
// "where was it", help and version, and every value it cannot use refused alike.
#include "GifReader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

namespace {

struct Outcome {
    int exitCode = -1;
    QString out, err;
};

// Runs the program with no display of any kind and no platform chosen for it, and the variables
// of `assignments` ("NAME=value") set. With `script`, runs it with /bin/sh and the program's
// path as $0 instead.
Outcome pangeo(const QStringList& arguments, const QString& folder = QString(),
               const QString& script = QString(), const QStringList& assignments = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    for (const QString& assignment : assignments)
        env.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
    process.setProcessEnvironment(env);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    if (script.isEmpty())
        process.start(QStringLiteral(PANGEO_EXECUTABLE), arguments);
    else
        process.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), script, QStringLiteral(PANGEO_EXECUTABLE)});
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
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System |
                                  QDir::Hidden);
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
        // A named age typed slightly wrong is refused with the name meant.
        BadRow{"AgeNamedWrong",
               {"--age", "end-permain", "--export", "m.png"},
               "not 'end-permain' (did you mean 'end-permian'?)"},
        BadRow{"AgeNamedByHalf",
               {"--from", "cretaceous", "--export", "m.gif"},
               "(did you mean 'end-cretaceous'?)"},
        BadRow{"AgeNamedBeyondTheSpan",
               {"--age", "sturtian", "--export", "m.png"},
               "'sturtian' is 717 million years ago, beyond the span of matthews2016 (0 to 410)"},
        BadRow{"UnknownPlace", {"--place", "Atlantis", "--export", "m.png"}, "Atlantis"},
        BadRow{"TrackWithoutPlace", {"--track", "--export", "m.png"}, "--track"},
        BadRow{"AgeOnMapWithoutAFile", {"--where", "London", "--age-on-map"}, "--age-on-map"},
        BadRow{
            "OneUnknownPlaceAmongKnownOnes",
            {"--place", "London", "--place", "Atlantis", "--place", "Paris", "--export", "m.png"},
            "Atlantis"},
        BadRow{"PlaceNotYetFormed",
               {"--age", "100", "--place", "Osaka", "--export", "m.png"},
               "only from a later age"},
        BadRow{"PlaceNotYetFormedAtTheGifsStart",
               {"--from", "100", "--to", "0", "--place", "Osaka", "--export", "m.gif"},
               "only from a later age"},
        BadRow{"SizeZeroWide", {"--size", "0x100", "--export", "m.png"}, "at least 1 x 1"},
        BadRow{"SizeZeroHigh", {"--size", "100x0", "--export", "m.svg"}, "at least 1 x 1"},
        BadRow{"SizePastTheLimit", {"--size", "8001x100", "--export", "m.png"}, "8000"},
        BadRow{"SizeNotWidthByHeight", {"--size", "big", "--export", "m.png"}, "WIDTHxHEIGHT"},
        BadRow{"SizeNegative", {"--size", "-10x10", "--export", "m.png"}, "WIDTHxHEIGHT"},
        BadRow{"UnknownView", {"--view", "mercator", "--export", "m.png"}, "map, world or globe"},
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
        BadRow{"WhereAmbiguous", {"--where", "Kingston"}, "more than one country"},
        // Each model has its own span; an unknown one is refused naming those there are.
        BadRow{"UnknownModel",
               {"--model", "scotese", "--export", "m.png"},
               "--model takes one of matthews2016, merdith2021, paleomap, not 'scotese'"},
        BadRow{"UnknownComparedModel",
               {"--compare", "x\x1b", "--export", "m.png"},
               "--compare takes one of matthews2016, merdith2021, paleomap, not 'x\\x1b'"},
        BadRow{"UnknownModelToExplore", {"--explore", "--model", "none"}, "not 'none'"},
        BadRow{"AgeBeyondTheChosenModel",
               {"--model", "paleomap", "--age", "751", "--export", "m.png"},
               "from 0 to 750 (the span of paleomap), not '751'"},
        BadRow{"AgeBeyondTheDefaultModel",
               {"--age", "700", "--export", "m.png"},
               "from 0 to 410 (the span of matthews2016)"},
        BadRow{"GifBeyondTheChosenModel",
               {"--model", "merdith2021", "--from", "1001", "--export", "m.gif"},
               "from 0 to 1000"},
        BadRow{"WhereBeyondTheChosenModel",
               {"--where", "London", "--model", "paleomap", "--age", "800"},
               "from 0 to 750"},
        BadRow{"CompareWithWhere",
               {"--where", "London", "--compare", "paleomap"},
               "'--compare' does nothing with '--where'"},
        BadRow{"ModelAlone", {"--model", "paleomap"}, "'--model' does nothing alone"},
        BadRow{"ListModelsWithAnExport", {"--list-models", "--export", "m.png"}, "two actions"},
        // Once one of the program's options is given, the arguments are a command.
        BadRow{"MisspeltOption",
               {"--exprot", "typo.png", "--age", "100"},
               "unknown option '--exprot' (did you mean '--export'?)"},
        BadRow{"ExportWithoutItsFile", {"--export"}, "'--export' needs a value"},
        BadRow{"DanglingAge", {"--export", "m.png", "--age"}, "'--age' needs a value"},
        BadRow{"StrayArgument", {"--export", "m.png", "extra"}, "unexpected argument 'extra'"},
        BadRow{"QtOptionInACommand", {"--export", "m.png", "-reverse"}, "'-reverse'"},
        BadRow{"TwoActions", {"--where", "London", "--export", "w.png"}, "two actions"},
        BadRow{"AnAgeAlone", {"--age", "100"}, "'--age' does nothing alone"},
        BadRow{"AnOptionTheActionDoesNotUse",
               {"--where", "London", "--size", "10x10"},
               "'--size' does nothing with '--where'"},
        BadRow{"FractionalAge", {"--age", "0.4", "--export", "m.png"}, "whole number"},
        BadRow{"GifEndsLessThanAStepApart",
               {"--from", "1e-10", "--to", "0", "--export", "m.gif"},
               "whole number"},
        BadRow{"GifTooWide", {"--size", "2001x100", "--export", "m.gif"}, "2000 x 2000"},
        // Values are said with their control characters escaped.
        BadRow{"AgeWithANewline", {"--age", "1\n2", "--export", "m.png"}, "'1\\x0a2'"},
        BadRow{"AgeWithAnEscape", {"--age", "\x1b[31mred", "--export", "m.png"}, "'\\x1b[31mred'"},
        BadRow{"PlaceWithAnEscape", {"--where", "\x1b]0;title\x07"}, "\\x1b]0;title\\x07"},
        // An override that would turn the line around is said as its code.
        BadRow{"PlaceWithABidirectionalOverride",
               {"--where", "Lon\u202edon"},
               "No place called \"Lon\\u202edon\" is known."},
        // A place's name is looked up whole or refused, never cut.
        BadRow{"PlaceNameTooLong",
               {"--where", "London" + QString(194, u' ') + "Paris"},
               "is too long for a place name: at most 200 characters"},
        BadRow{"PinnedPlaceNameTooLong",
               {"--place", QString(201, u'x'), "--export", "m.png"},
               "is too long for a place name"},
        // An option of one value is given once; a place may be given again.
        BadRow{"MorePinsThanAMapHolds",
               [] {
                   QStringList arguments{"--export", "m.png"};
                   for (int i = 0; i < 201; ++i)
                       arguments << "--place"
                                 << "London";
                   return arguments;
               }(),
               "--place marks at most 200 places, not 201"},
        BadRow{"ExportTwice",
               {"--export", "x.png", "--export", "y.png"},
               "'--export' is given twice ('x.png' and 'y.png'): give it once"},
        BadRow{"WhereTwice", {"--where", "London", "--where", "Paris"}, "'--where' is given twice"},
        BadRow{"ModelTwice",
               {"--model", "nosuch", "--model", "paleomap", "--export", "m.png"},
               "'--model' is given twice ('nosuch' and 'paleomap')"},
        // A span of ages is a GIF's; --age is then unused.
        BadRow{"SpanWithAPng",
               {"--from", "10", "--to", "0", "--export", "m.png"},
               "'--from' does nothing with 'm.png': only a GIF spans ages"},
        BadRow{"SpanEndWithAnSvg", {"--to", "5", "--export", "m.svg"}, "'--to' does nothing"},
        BadRow{"AgeWithAGifsStart",
               {"--age", "5", "--from", "10", "--export", "m.gif"},
               "'--age' does nothing with '--from'"},
        // The compared model is outlined at every age shown, or the command is refused.
        BadRow{"CompareBeyondItsSpan",
               {"--model", "merdith2021", "--compare", "matthews2016", "--age", "700", "--export",
                "m.png"},
               "--compare matthews2016 reaches back 410 million years, not to 700 million years "
               "ago"},
        BadRow{"CompareBeyondItsSpanInAGif",
               {"--model", "paleomap", "--compare", "matthews2016", "--from", "411", "--to", "409",
                "--size", "60x50", "--export", "m.gif"},
               "not to 411 million years ago"},
        // Only the default model's topologies are carried.
        BadRow{"BoundariesOfAModelWithout",
               {"--model", "paleomap", "--boundaries", "--age", "100", "--export", "m.png"},
               "--boundaries: the plate boundaries of paleomap are not available here (only "
               "those of matthews2016)"},
        BadRow{"BoundariesWithWhere",
               {"--where", "London", "--boundaries"},
               "'--boundaries' does nothing with '--where'"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// The same through the shell, for what QProcess cannot pass or arrange: bytes that are not
// UTF-8, a limit on the size of files written, standard output on a full device.
Outcome shell(const QString& script, const QString& folder) {
    return pangeo({}, folder, script);
}

} // namespace

TEST(HeadlessRun, AFileNameThatIsNotUtf8IsRefusedNotRewritten) {
    QTemporaryDir dir;
    const Outcome run =
        shell(QStringLiteral("exec \"$0\" --export \"$(printf '\\377\\376.png')\""), dir.path());
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("'\\xff\\xfe.png'"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("UTF-8"))) << run.err.toStdString();
    EXPECT_EQ(entries(dir.path()), QStringList());
}

TEST(HeadlessRun, OnlyARegularFileOrANewNameIsWritten) {
    QTemporaryDir dir;
    ASSERT_EQ(QProcess::execute(QStringLiteral("mkfifo"), {dir.filePath("pipe.png")}), 0);
    ASSERT_TRUE(QFile::link(dir.filePath("pipe.png"), dir.filePath("to-pipe.png")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), dir.filePath("null.svg")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.gif")));
    for (const char* target : {"pipe.png", "to-pipe.png", "null.svg", "folder.gif"}) {
        const Outcome run = pangeo({"--size", "100x80", "--export", target}, dir.path());
        EXPECT_EQ(run.exitCode, 2) << target;
        EXPECT_TRUE(run.err.contains(QStringLiteral("not a regular file")))
            << run.err.toStdString();
    }
    const QFileInfo pipe(dir.filePath("pipe.png"));
    EXPECT_FALSE(pipe.isFile()) << "the pipe is still a pipe";
    EXPECT_TRUE(pipe.exists());
    EXPECT_TRUE(QFileInfo(dir.filePath("to-pipe.png")).isSymLink());
    EXPECT_EQ(QFileInfo(dir.filePath("null.svg")).symLinkTarget(), QStringLiteral("/dev/null"));
    EXPECT_TRUE(QFileInfo(dir.filePath("folder.gif")).isDir());
    EXPECT_EQ(entries(dir.path()),
              (QStringList{"folder.gif", "null.svg", "pipe.png", "to-pipe.png"}));
    // A regular file is replaced.
    QFile old(dir.filePath("old.png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    EXPECT_EQ(pangeo({"--size", "100x80", "--export", "old.png"}, dir.path()).exitCode, 0);
    EXPECT_EQ(QImageReader(dir.filePath("old.png")).size(), QSize(100, 80));
}

TEST(HeadlessRun, AWriteThatFailsSaysWhyAndLeavesNothing) {
    // A limit of a few kilobytes on the files the program writes stands for a full disk.
    for (const char* file : {"m.png", "m.svg", "m.gif"}) {
        QTemporaryDir dir;
        const Outcome run = shell(
            QStringLiteral("trap '' XFSZ; ulimit -f 4; exec \"$0\" --export %1 --size 600x480")
                .arg(QLatin1String(file)),
            dir.path());
        EXPECT_EQ(run.exitCode, 2) << file;
        EXPECT_TRUE(run.err.contains(QStringLiteral("File too large"))) << run.err.toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        EXPECT_EQ(entries(dir.path()), QStringList()) << file;
    }
    // Standard output that cannot be written is an error too, not an answer lost.
    QTemporaryDir dir;
    const Outcome full =
        shell(QStringLiteral("exec \"$0\" --where London > /dev/full"), dir.path());
    EXPECT_EQ(full.exitCode, 2);
    EXPECT_TRUE(full.err.contains(QStringLiteral("standard output"))) << full.err.toStdString();
}

TEST(HeadlessRun, AnInterruptedExportLeavesNoFile) {
    QTemporaryDir dir;
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(PANGEO_EXECUTABLE),
                  {"--from", "410", "--to", "0", "--size", "1200x970", "--export", "m.gif"});
    ASSERT_TRUE(process.waitForStarted());
    // Interrupted while it writes (411 such frames take minutes); the file being written has
    // no name yet, or a temporary one beside its target.
    ASSERT_FALSE(process.waitForFinished(2000));
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitCode(), 130);
    EXPECT_EQ(entries(dir.path()), QStringList());
}

TEST(HeadlessRun, PngIsCompressedLosslessly) {
    QTemporaryDir dir;
    const Outcome run = pangeo({"--age", "200", "--export", "m.png"}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Stored, a 1236 x 1000 picture is over 3.7 MB.
    EXPECT_LT(QFileInfo(dir.filePath("m.png")).size(), 1236 * 1000 * 3 / 5);
}

TEST(HeadlessRun, AGifsCommentKeepsThePeriodsNames) {
    QTemporaryDir dir;
    const Outcome run =
        pangeo({"--from", "0", "--to", "3", "--size", "60x50", "--export", "m.gif"}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const std::string comment = readGif(dir.filePath("m.gif")).comment;
    EXPECT_EQ(comment.rfind("Present day to Neogene, 3 million years ago.", 0), 0u) << comment;
    const Outcome back =
        pangeo({"--from", "3", "--to", "0", "--size", "60x50", "--export", "n.gif"}, dir.path());
    ASSERT_EQ(back.exitCode, 0) << back.err.toStdString();
    EXPECT_EQ(readGif(dir.filePath("n.gif"))
                  .comment.rfind("Neogene, 3 million years ago to the present day.", 0),
              0u);
}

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
                               "--where", "--from", "--to", "--explore", "--version", "--model",
                               "--compare", "--list-models", "--boundaries", "--age-on-map"})
        EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;
    // Where the boundaries' data is weak.
    EXPECT_TRUE(help.out.simplified().contains(
        QLatin1String("Pacific basin before about 150 million years")))
        << help.out.toStdString();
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
        {"g.png",
         {"--age", "200", "--size", "618x500", "--ghost", "--latitudes", "--legend", "--place",
          "London"}},
        {"g.svg", {"--age", "end-permian", "--size", "400x300", "--ghost", "--latitudes"}},
        {"g.gif", {"--from", "2", "--to", "0", "--size", "160x130", "--ghost", "--legend"}},
        {"a.png",
         {"--age", "200", "--size", "618x500", "--place", "London", "--place", "Paris",
          "--age-on-map"}},
        {"a.gif", {"--from", "4", "--to", "0", "--size", "160x130", "--age-on-map"}},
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
    EXPECT_EQ(entries(dir.path()), (QStringList{"a.gif", "a.png", "g.gif", "g.png", "g.svg",
                                                "m.gif", "m.png", "m.svg", "t.gif", "t.png"}));
    EXPECT_NE(contents(dir.filePath("a.png")), contents(dir.filePath("m.png")))
        << "--age-on-map letters the age on the map";
    EXPECT_NE(contents(dir.filePath("a.gif")), contents(dir.filePath("m.gif")));
    EXPECT_EQ(readGif(dir.filePath("a.gif")).frames, 5);
    EXPECT_NE(contents(dir.filePath("t.png")), contents(dir.filePath("m.png")))
        << "--track draws the places' tracks";
}

TEST(HeadlessRun, ANamedAgeIsTheChartsAgeAndTheHelpListsTheNames) {
    QTemporaryDir dir;
    const Outcome run = pangeo({"--age", "end-permian", "--export", "p.svg"}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The Permian-Triassic boundary, 251.902 Ma: the last of the Permian, said to the whole Myr.
    EXPECT_TRUE(contents(dir.filePath("p.svg")).contains("<title>Permian, 252 million years ago"));
    const Outcome where = pangeo({"--where", "London", "--age", "end-cretaceous"});
    EXPECT_EQ(where.exitCode, 0) << where.err.toStdString();
    EXPECT_EQ(where.out, pangeo({"--where", "London", "--age", "66"}).out);
    const Outcome help = pangeo({"--help"});
    for (const char* line :
         {"^  end-permian +251\\.902 Ma: End-Permian mass extinction", "^  end-cretaceous +66 Ma: ",
          "^  chicxulub +66\\.043 Ma: ", "^  sturtian +717 Ma: ", "^  --ghost ", "^  --latitudes ",
          "^  --legend "})
        EXPECT_TRUE(help.out.contains(
            QRegularExpression(QLatin1String(line), QRegularExpression::MultilineOption)))
            << line << "\n"
            << help.out.toStdString();
}

TEST(HeadlessRun, TheGhostTheLatitudesAndTheKeyAreDrawnOnlyWhenAsked) {
    QTemporaryDir dir;
    const QStringList base = {"--age", "200", "--size", "618x500", "--place", "London"};
    const auto image = [&](const char* file, const QStringList& extra) {
        const Outcome run = pangeo(QStringList{"--export", file} + base + extra, dir.path());
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return QImage(dir.filePath(file)).convertToFormat(QImage::Format_RGB32);
    };
    const QImage plain = image("plain.png", {});
    const QImage legend = image("legend.png", {"--legend"});
    const QImage ghost = image("ghost.png", {"--ghost"});
    const QImage latitudes = image("latitudes.png", {"--latitudes"});
    // Each changes the picture, and each in its own way.
    EXPECT_NE(legend, plain);
    EXPECT_NE(ghost, plain);
    EXPECT_NE(latitudes, plain);
    EXPECT_NE(ghost, latitudes);
    // The key is one box: what it changes lies in a corner's box, not all over the map.
    QRect changed;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != legend.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    EXPECT_LT(changed.width() * changed.height(), plain.width() * plain.height() / 6);
    EXPECT_TRUE(changed.left() < 40 || changed.right() > plain.width() - 40);
}

TEST(HeadlessRun, ViewWorldShowsTheWholeEarthWhereViewMapKeepsThePicturesFrame) {
    // The share of the picture's columns the Earth reaches, above the captions: the pictures'
    // frame is cut off at its sides, 278 of their 309 columns; the world map runs from edge to
    // edge. Both the same bytes every run.
    QTemporaryDir dir;
    const auto reach = [&](const char* view) {
        const QString file = QStringLiteral("%1.png").arg(QLatin1String(view));
        QByteArray first;
        for (int i = 0; i < 2; ++i) {
            const Outcome run = pangeo({"--export", file, "--age", "410", "--size", "618x500",
                                        "--centre", "60", "--place", "London", "--view", view},
                                       dir.path());
            EXPECT_EQ(run.exitCode, 0) << view << run.err.toStdString();
            const QByteArray bytes = contents(dir.filePath(file));
            if (i == 0)
                first = bytes;
            else
                EXPECT_EQ(bytes, first) << view;
        }
        const QImage image(dir.filePath(file));
        EXPECT_EQ(image.size(), QSize(618, 500));
        const QRgb surround = image.pixel(0, 0);
        int columns = 0;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height() * 6 / 10; ++y)
                if (image.pixel(x, y) != surround) {
                    ++columns;
                    break;
                }
        return double(columns) / image.width();
    };
    EXPECT_NEAR(reach("map"), 278.0 / 309, 0.01);
    EXPECT_GT(reach("world"), 0.97);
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

TEST(HeadlessRun, ListModelsPrintsEachModelsIdSpanAndCitation) {
    const Outcome run = pangeo({"--list-models"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << run.out.toStdString();
    const struct {
        const char* id;
        const char* span;
        const char* author;
    } expected[] = {{"matthews2016", "410 Ma", "Matthews, K. J."},
                    {"merdith2021", "1000 Ma", "Merdith, A. S."},
                    {"paleomap", "750 Ma", "Scotese, C. R."}};
    for (int i = 0; i < 3; ++i) {
        const QStringList fields = lines[i].split(u'\t');
        ASSERT_EQ(fields.size(), 3) << lines[i].toStdString();
        EXPECT_EQ(fields[0], expected[i].id);
        EXPECT_EQ(fields[1], expected[i].span);
        EXPECT_TRUE(fields[2].startsWith(expected[i].author)) << fields[2].toStdString();
    }
}

// A deep-time map of one model with another outlined: both are named in the metadata, with the
// age in words on today's chart, and --where answers on the chosen model's plates.
TEST(HeadlessRun, ExportsOnTheChosenModelAndNamesTheComparedOne) {
    QTemporaryDir dir;
    const Outcome run = pangeo({"--model", "merdith2021", "--compare", "paleomap", "--age", "700",
                                "--size", "309x250", "--export", "deep.png"},
                               dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QImageReader reader(dir.filePath("deep.png"));
    const QString title = reader.text("Title");
    EXPECT_TRUE(title.startsWith("Cryogenian, 700 million years ago. Plate model: Merdith, A. S."))
        << title.toStdString();
    EXPECT_TRUE(reader.text("Source").contains("Merdith, A. S.")) << title.toStdString();
    EXPECT_TRUE(reader.text("Source").contains("Scotese, C. R.")) << title.toStdString();

    const Outcome plain = pangeo(
        {"--model", "merdith2021", "--age", "700", "--size", "309x250", "--export", "plain.png"},
        dir.path());
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    EXPECT_NE(contents(dir.filePath("plain.png")), contents(dir.filePath("deep.png")));
    EXPECT_FALSE(QImageReader(dir.filePath("plain.png")).text("Source").contains("Scotese"));

    // Perth stands on one of the oldest cratons, placed by both models.
    const Outcome where = pangeo({"--where", "Perth", "--model", "merdith2021", "--age", "700"});
    ASSERT_EQ(where.exitCode, 0) << where.err.toStdString();
    EXPECT_EQ(where.out.trimmed().split(u' ').size(), 2) << where.out.toStdString();
    const Outcome other = pangeo({"--where", "Perth", "--model", "paleomap", "--age", "700"});
    ASSERT_EQ(other.exitCode, 0) << other.err.toStdString();
    EXPECT_NE(where.out, other.out);
}

TEST(HeadlessRun, BoundariesAreDrawnIntoEveryFormat) {
    QTemporaryDir dir;
    for (const char* file : {"b.png", "b.svg", "b.gif"}) {
        SCOPED_TRACE(file);
        QStringList args = {
            "--boundaries",           "--view", "world", "--size", "400x300", "--export",
            QString::fromLatin1(file)};
        args += QString::fromLatin1(file).endsWith(".gif") ? QStringList{"--from", "2", "--to", "0"}
                                                           : QStringList{"--age", "0"};
        const Outcome run = pangeo(args, dir.path());
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    const Outcome plain =
        pangeo({"--view", "world", "--size", "400x300", "--age", "0", "--export", "plain.svg"},
               dir.path());
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    // The legend's words are in the file with the boundaries only.
    EXPECT_TRUE(contents(dir.filePath("b.svg")).contains("Subduction zone"));
    EXPECT_FALSE(contents(dir.filePath("plain.svg")).contains("Subduction zone"));
    EXPECT_NE(contents(dir.filePath("b.png")), QByteArray());
}

// --help and --version answer whatever else is given; what they cannot take is warned of.
TEST(HeadlessRun, HelpAnswersWhateverElseIsGivenAndWarnsOfWhatItCannotTake) {
    const struct {
        QStringList arguments;
        const char* warning;
    } cases[] = {
        {{"--help", "--exprot"}, "pangeo: ignoring unknown argument '--exprot'\n"},
        {{"--exprot", "x", "--help"},
         "pangeo: ignoring unknown argument '--exprot'\npangeo: ignoring unknown argument 'x'\n"},
        {{"--help", "--export", "m.png", "--export", "n.png"}, ""},
        {{"--version", "--age"}, "pangeo: ignoring an option without its value: '--age'\n"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const Outcome run = pangeo(c.arguments, dir.path());
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(
            run.out.startsWith(c.arguments.contains("--help") ? "Usage: pangeo" : "pangeo "))
            << run.out.toStdString();
        EXPECT_EQ(run.err, QString::fromUtf8(c.warning));
    }
    EXPECT_EQ(entries(dir.path()), QStringList());
}

namespace {

// Whether `text` holds a control character other than the line break that ends each line.
bool holdsControls(const QString& text) {
    for (const QString& line : text.split(u'\n'))
        for (const QChar c : line)
            if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
                c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                return true;
    return false;
}

} // namespace

// What reaches the terminal is one short line per message, whatever the user or the environment
// gave: controls, overrides and bytes that are not UTF-8 as their codes, a long value cut.
TEST(HeadlessRun, MessagesReachTheTerminalEscapedAndShort) {
    const struct {
        const char* what;
        QStringList arguments;
        const char* script;
        QStringList environment;
        int exitCode;
        const char* says;
    } cases[] = {
        {"a very long unknown option",
         {"--export", "m.png", "--" + QString(100000, u'x')},
         nullptr,
         {},
         2,
         "'--xxxxxxxx"},
        {"a place name that is not UTF-8",
         {},
         "exec \"$0\" --where \"$(printf 'Lond\\377n')\"",
         {},
         2,
         "cannot look up 'Lond\\xffn': a place name must be UTF-8"},
        {"a platform named with escape codes and a line break",
         {},
         nullptr,
         {"QT_QPA_PLATFORM=x\x1b[2J\ny\xe2\x80\xae"},
         1,
         "(QT_QPA_PLATFORM=x\\x1b[2J\\x0ay\\xe2\\x80\\xae)"},
        {"a display named with an escape code",
         {},
         nullptr,
         {"DISPLAY=:99\x1b]0;title\x07"},
         1,
         "DISPLAY=:99\\x1b]0;title\\x07)"},
        {"a display named at length",
         {},
         nullptr,
         {"DISPLAY=:" + QString(5000, u'9')},
         1,
         "99...)"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome run =
            pangeo(c.arguments, dir.path(), c.script ? QString::fromUtf8(c.script) : QString(),
                   c.environment);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
        EXPECT_FALSE(holdsControls(run.err)) << run.err.toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        EXPECT_LT(run.err.size(), 400);
    }
    EXPECT_EQ(entries(dir.path()), QStringList());
}

// Closed standard streams (`>&-`) are kept closed to the program's files: an answer is never
// written into a file that took their place, and one that has nowhere to go is refused.
TEST(HeadlessRun, ClosedStandardStreamsAreSaidAndNeverReused) {
    const struct {
        const char* script;
        int exitCode;
        const char* out;
        const char* err;
    } cases[] = {
        {"exec \"$0\" --where London >&-", 2, "", "pangeo: standard output is closed\n"},
        {"exec \"$0\" --help >&-", 2, "", "pangeo: standard output is closed\n"},
        {"exec \"$0\" --list-models >&- <&-", 2, "", "pangeo: standard output is closed\n"},
        {"exec \"$0\" --where London <&- 2>&-", 0, "51.51 -0.13\n", ""},
        {"exec \"$0\" --age x --export m.png 2>&-", 2, "", ""},
        {"exec \"$0\" --size 60x50 --export m.png >&- <&-", 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        QTemporaryDir dir;
        const Outcome run = pangeo({}, dir.path(), QString::fromUtf8(c.script));
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_EQ(run.out, QString::fromUtf8(c.out));
        EXPECT_EQ(run.err, QString::fromUtf8(c.err));
        const QStringList written = entries(dir.path());
        if (written.isEmpty())
            continue;
        EXPECT_EQ(written, QStringList{"m.png"});
        EXPECT_EQ(QImageReader(dir.filePath("m.png")).size(), QSize(60, 50));
    }
}

namespace {

// Whether the process holds a file open in `folder` (the file it writes beside its target, which
// may have no name there yet), read from the system's process table.
bool writesInto(qint64 pid, const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath() + u'/';
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System))
        if (QFile::symLinkTarget(fds.filePath(fd)).startsWith(canonical))
            return true;
    return false;
}

} // namespace

// Ctrl+C while a file is written: either the new file is in place and the exit is 0, or the old
// one is untouched and the exit is 130; nothing else is left. The signal is sent once the file
// being written is open.
TEST(HeadlessRun, AnInterruptionLeavesTheOldFileOrTheNewOneNeverBoth) {
    const struct {
        const char* file;
        QStringList arguments;
        QSize size;
    } cases[] = {
        {"m.png", {"--size", "2000x1600", "--place", "London", "--track"}, {2000, 1600}},
        {"m.svg", {"--size", "2000x2000"}, {2000, 2000}},
        {"m.gif", {"--from", "40", "--to", "0", "--size", "600x480"}, {600, 480}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir dir;
        const QString target = dir.filePath(c.file);
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(PANGEO_EXECUTABLE),
                      QStringList{"--export", c.file} + c.arguments);
        ASSERT_TRUE(process.waitForStarted());
        // Polled, not slept on: the signal goes once the file is open, or not at all if the
        // export is done first.
        while (process.state() == QProcess::Running && !writesInto(process.processId(), dir.path()))
            process.waitForFinished(1);
        if (process.state() == QProcess::Running)
            ::kill(pid_t(process.processId()), SIGINT);
        ASSERT_TRUE(process.waitForFinished(50000));
        ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(entries(dir.path()), QStringList{c.file});
        if (process.exitCode() == 0) {
            EXPECT_EQ(QImageReader(target).size(), c.size);
        } else {
            EXPECT_EQ(process.exitCode(), 130);
            EXPECT_EQ(contents(target), QByteArray("old"));
        }
    }
}

namespace {

// Whether the process has its own handler for `signal` (its status lists the signals it
// catches), read from the system's process table.
bool catches(qint64 pid, int signal) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

} // namespace

// Ctrl+C while a picture is still being drawn, the longest work of an export, however large the
// picture or many the tracks: the export ends at once, leaves nothing and keeps the old file. The
// signal goes once the program has its handler.
TEST(HeadlessRun, AnInterruptionWhileDrawingEndsTheExportAndKeepsTheOldFile) {
    QStringList pins;
    for (int i = 0; i < 200; ++i)
        pins << "--place" << (i % 2 ? "London" : "Sydney");
    const struct {
        const char* file;
        QStringList arguments;
    } cases[] = {
        {"m.png", {"--size", "8000x8000"}},
        {"m.png", QStringList{"--track"} + pins},
        {"m.gif", QStringList{"--from", "20", "--to", "0", "--size", "400x300", "--track"} + pins},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir dir;
        QFile old(dir.filePath(c.file));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(PANGEO_EXECUTABLE),
                      QStringList{"--export", c.file} + c.arguments);
        ASSERT_TRUE(process.waitForStarted());
        while (process.state() == QProcess::Running && !catches(process.processId(), SIGINT))
            process.waitForFinished(1);
        ASSERT_EQ(process.state(), QProcess::Running) << "done before it could be interrupted";
        ::kill(pid_t(process.processId()), SIGINT);
        ASSERT_TRUE(process.waitForFinished(50000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 130);
        EXPECT_EQ(entries(dir.path()), QStringList{c.file});
        EXPECT_EQ(contents(dir.filePath(c.file)), QByteArray("old"));
    }
}
