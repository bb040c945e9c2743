// The command line's --export read into the map to write, without starting the program: the
// values at the edges of what is taken, and the exact words of what is refused. What the
// program then does with a job (or a refusal) is in commandline_test.cpp.
#include "CommandValues.h"
#include "ExportJob.h"

#include "drift/qt/catalogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Kind = map::Viewpoint::Kind;

CommandLine commandLine(const std::vector<std::string>& arguments) {
    CommandLine line = parseCommandLine(arguments, programOptions());
    EXPECT_EQ(commandError(line), "");
    return line;
}

// Why the command line is refused, or nothing when it is taken.
std::optional<std::string> refusal(const std::vector<std::string>& arguments) {
    try {
        readExport(commandLine(arguments));
    } catch (const Refusal& refusal) {
        return refusal.message;
    }
    return std::nullopt;
}

struct TakenRow {
    const char* name;
    std::vector<std::string> arguments;
    exporting::Format format;
    const char* model;
    const char* compared; // none when null
    double age;
    QSize size;
    Kind view;
    double centre;
    double from, to; // the span, a GIF's alone
};

class ExportJobTakes : public testing::TestWithParam<TakenRow> {};

struct RefusedRow {
    const char* name;
    std::vector<std::string> arguments;
    const char* says; // the whole message
};

class ExportJobRefuses : public testing::TestWithParam<RefusedRow> {};

} // namespace

TEST_P(ExportJobTakes, TheRequestAsked) {
    const TakenRow& row = GetParam();
    const ExportJob job = readExport(commandLine(row.arguments));
    EXPECT_EQ(job.fileName, row.arguments[1]);
    EXPECT_EQ(job.path, QString::fromStdString(row.arguments[1]));
    EXPECT_EQ(exporting::formatFor(job.path), row.format);
    const exporting::MapRequest& request = job.request;
    ASSERT_NE(request.info, nullptr);
    EXPECT_EQ(request.info->id, QString::fromLatin1(row.model));
    EXPECT_EQ(request.model, &drift::Catalogue::model(*request.info)) << "the model chosen, loaded";
    if (row.compared) {
        ASSERT_NE(request.compareInfo, nullptr);
        EXPECT_EQ(request.compareInfo->id, QString::fromLatin1(row.compared));
        EXPECT_EQ(request.compare, &drift::Catalogue::model(*request.compareInfo));
    } else {
        EXPECT_EQ(request.compareInfo, nullptr);
        EXPECT_EQ(request.compare, nullptr);
    }
    EXPECT_EQ(request.age, row.age);
    EXPECT_EQ(request.size, row.size);
    EXPECT_EQ(request.view.kind, row.view);
    EXPECT_EQ(request.view.centreLon, row.centre);
    EXPECT_TRUE(request.lettered);
    if (row.format == exporting::Format::Gif) {
        EXPECT_EQ(job.gif.from, row.from);
        EXPECT_EQ(job.gif.to, row.to);
        EXPECT_EQ(exporting::checkGif(job.gif), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, ExportJobTakes,
    testing::Values(
        // Unasked, the default model today on the pictures' map, at the pictures' size.
        TakenRow{"Defaults",
                 {"--export", "m.png"},
                 exporting::Format::Png,
                 "matthews2016",
                 nullptr,
                 0,
                 {1236, 1000},
                 Kind::Map,
                 25,
                 0,
                 0},
        TakenRow{"ExtensionInCapitals",
                 {"--export", "M.SVG"},
                 exporting::Format::Svg,
                 "matthews2016",
                 nullptr,
                 0,
                 {1236, 1000},
                 Kind::Map,
                 25,
                 0,
                 0},
        // Every value at its edge: the model's oldest age, the largest size, the date line.
        TakenRow{"AtTheEdges",
                 {"--export", "m.svg", "--model", "paleomap", "--age", "750", "--size", "8000x8000",
                  "--view", "globe", "--centre", "-180"},
                 exporting::Format::Svg,
                 "paleomap",
                 nullptr,
                 750,
                 {8000, 8000},
                 Kind::Globe,
                 -180,
                 0,
                 0},
        TakenRow{"WorldCentredEast",
                 {"--export", "m.png", "--view", "world", "--centre", "180", "--size", "1x1"},
                 exporting::Format::Png,
                 "matthews2016",
                 nullptr,
                 0,
                 {1, 1},
                 Kind::World,
                 180,
                 0,
                 0},
        // A GIF runs from the Triassic down to today unless told otherwise, whatever the model.
        TakenRow{"GifByDefault",
                 {"--export", "m.gif", "--model", "merdith2021"},
                 exporting::Format::Gif,
                 "merdith2021",
                 nullptr,
                 0,
                 {1236, 1000},
                 Kind::Map,
                 25,
                 225,
                 0},
        // --age alone is where a GIF starts.
        TakenRow{"GifFromTheAge",
                 {"--export", "m.gif", "--age", "100", "--size", "2000x2000"},
                 exporting::Format::Gif,
                 "matthews2016",
                 nullptr,
                 100,
                 {2000, 2000},
                 Kind::Map,
                 25,
                 100,
                 0},
        // Forwards in time, the compared model reaching back exactly as far as the span.
        TakenRow{"GifUpToTheComparedModelsSpan",
                 {"--export", "m.gif", "--model", "merdith2021", "--compare", "matthews2016",
                  "--from", "0", "--to", "410"},
                 exporting::Format::Gif,
                 "merdith2021",
                 "matthews2016",
                 0,
                 {1236, 1000},
                 Kind::Map,
                 25,
                 0,
                 410}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(ExportJobRefuses, SayingWhy) {
    EXPECT_EQ(refusal(GetParam().arguments), std::optional<std::string>(GetParam().says));
}

INSTANTIATE_TEST_SUITE_P(
    Values, ExportJobRefuses,
    testing::Values(
        // A dot after the extension leaves none.
        RefusedRow{"ExtensionWithADotAfter",
                   {"--export", "m.png."},
                   "cannot tell the format of 'm.png.': name it .png, .svg or .gif"},
        // One pixel past the largest size, either way: the message names the side.
        RefusedRow{"SizeOnePixelTooWide",
                   {"--export", "m.png", "--size", "8001x8000"},
                   "a size can be at most 8000 pixels wide"},
        RefusedRow{"SizeOnePixelTooHigh",
                   {"--export", "m.svg", "--size", "8000x8001"},
                   "a size can be at most 8000 pixels high"},
        RefusedRow{"GifOnePixelTooHigh",
                   {"--export", "m.gif", "--size", "2000x2001"},
                   "an animation can be at most 2000 x 2000 pixels"},
        // The views are named in lower case, as typed.
        RefusedRow{"ViewInCapitals",
                   {"--export", "m.png", "--view", "Globe"},
                   "--view takes map, world or globe, not 'Globe'"},
        RefusedRow{"CentrePastTheDateLine",
                   {"--export", "m.png", "--centre", "180.5"},
                   "--centre takes a longitude from -180 to 180 degrees east, not '180.5'"},
        // A number the system reads, but no longitude.
        RefusedRow{"CentreNotANumber",
                   {"--export", "m.png", "--centre", "nan"},
                   "--centre takes a longitude from -180 to 180 degrees east, not 'nan'"},
        // The oldest age shown counts, whichever end of the span it is.
        RefusedRow{"ComparedModelShortOfTheGifsEnd",
                   {"--export", "m.gif", "--model", "merdith2021", "--compare", "matthews2016",
                    "--from", "0", "--to", "411"},
                   "--compare matthews2016 reaches back 410 million years, not to 411 million "
                   "years ago"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExportJob, TheOverlaysPlacesAndBoundariesAsked) {
    const ExportJob plain = readExport(commandLine({"--export", "m.png"}));
    EXPECT_EQ(plain.request.overlays, exporting::Overlays{});
    EXPECT_TRUE(plain.request.pins.empty());
    EXPECT_FALSE(plain.request.pinOptions.allTracks);
    EXPECT_FALSE(plain.request.ageOnMap);
    EXPECT_EQ(plain.request.boundaries, nullptr);

    const ExportJob job = readExport(commandLine(
        {"--export", "m.png", "--age", "50", "--ghost", "--latitudes", "--legend", "--place",
         "London", "--place", "Kingston, Jamaica", "--track", "--age-on-map", "--boundaries"}));
    EXPECT_EQ(job.request.overlays, (exporting::Overlays{true, true, true}));
    ASSERT_EQ(job.request.pins.size(), 2u);
    EXPECT_EQ(job.request.pins[0].label(), QStringLiteral("London"));
    EXPECT_EQ(job.request.pins[1].label(), QStringLiteral("Kingston"));
    EXPECT_TRUE(job.request.pinOptions.allTracks);
    EXPECT_TRUE(job.request.ageOnMap);
    EXPECT_NE(job.request.boundaries, nullptr);
}
