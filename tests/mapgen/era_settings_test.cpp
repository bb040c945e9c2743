#include "era_settings.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace mapgen;

namespace {

QByteArray era(const QByteArray& extra) {
    return R"({"eras":[{"file":"x.bmp","age":10,"centreLongitude":20,
        "caption":[{"text":"X","size":14,"top":214}],"labels":[)" +
           extra + "]}]}";
}

} // namespace

TEST(EraSettings, ReadsAnchorsAndStyles) {
    const auto eras = parseEraSettings(era(
        R"({"text":"TETHYS\nSEA","anchor":{"x":230,"y":112},"size":7,"style":"italic",
            "breaksEquator":true},
           {"text":"PANGAEA","anchor":{"plate":701,"lon":12,"lat":6},"size":8,
            "letterSpacing":3,"angle":-30,"ink":"grid"})"));
    ASSERT_EQ(eras.size(), 1u);
    const EraSettings& e = eras[0];
    EXPECT_EQ(e.file, "x.bmp");
    EXPECT_DOUBLE_EQ(e.centreLongitude, 20);
    ASSERT_EQ(e.labels.size(), 2u);
    EXPECT_EQ(e.labels[0].lines, QStringList({"TETHYS", "SEA"}));
    EXPECT_FALSE(e.labels[0].anchor.plate.has_value());
    EXPECT_DOUBLE_EQ(e.labels[0].anchor.x, 230);
    EXPECT_TRUE(e.labels[0].italic);
    EXPECT_TRUE(e.labels[0].breaksEquator);
    EXPECT_EQ(e.labels[1].anchor.plate, 701);
    EXPECT_DOUBLE_EQ(e.labels[1].anchor.lat, 6);
    EXPECT_DOUBLE_EQ(e.labels[1].angle, -30);
    EXPECT_EQ(e.labels[1].ink, Ink::Grid);
}

TEST(EraSettings, RejectsMistakesInsteadOfIgnoringThem) {
    const QByteArray bad[] = {
        "[]",
        era(R"({"text":"A","anchor":{"x":1,"y":2},"size":7,"colour":"red"})"),
        era(R"({"text":"A","anchor":{"x":1},"size":7})"),
        era(R"({"text":"A","anchor":{"x":1,"y":2},"size":"big"})"),
        era(R"({"text":"A","anchor":{"x":1,"y":2},"size":7,"style":"fancy"})"),
        era(R"({"text":"A","anchor":{"x":1,"y":2},"size":0})"),
        R"({"eras":[{"file":"../x.bmp","age":1,"centreLongitude":0,"caption":[],"labels":[]}]})",
        R"({"eras":[{"file":"x.bmp","age":1,"centreLongitude":0,"caption":[],"labels":[]}]})",
    };
    for (const QByteArray& text : bad)
        EXPECT_THROW(parseEraSettings(text), std::runtime_error) << text.toStdString();
}

// The committed table carries the five eras with the captions the viewer's maps must show.
TEST(EraSettings, CommittedTableHasTheFiveErasAndTheirCaptions) {
    const auto eras = loadEraSettings(QDir(MAPGEN_TEST_DATA_DIR).filePath("eras.json"));
    struct Expected {
        const char* file;
        double age;
        QStringList caption;
        QStringList names;
    };
    const Expected expected[] = {
        {"present.bmp",
         0,
         {"PRESENT DAY"},
         {"NORTH AMERICA", "SOUTH AMERICA", "AFRICA", "ASIA", "INDIA", "AUSTRALIA", "ANTARCTICA",
          "Equator"}},
        {"cretaceous.bmp", 65, {"CRETACEOUS", "65 million years ago"}, {"Equator"}},
        {"jurassic.bmp", 135, {"JURASSIC", "135 million years ago"}, {"Equator"}},
        {"triassic.bmp",
         200,
         {"TRIASSIC", "200 million years ago"},
         {"LAURASIA", "GONDWANALAND", "TETHYS SEA", "Equator"}},
        {"permian.bmp", 225, {"PERMIAN", "225 million years ago"}, {"PANGAEA", "Equator"}},
    };
    ASSERT_EQ(eras.size(), std::size(expected));
    for (size_t i = 0; i < eras.size(); ++i) {
        SCOPED_TRACE(expected[i].file);
        EXPECT_EQ(eras[i].file, expected[i].file);
        EXPECT_DOUBLE_EQ(eras[i].age, expected[i].age);
        QStringList caption, names;
        for (const CaptionLine& line : eras[i].caption)
            caption << line.text;
        for (const Label& label : eras[i].labels)
            names << label.lines.join(' ');
        EXPECT_EQ(caption, expected[i].caption);
        EXPECT_EQ(names, expected[i].names);
    }
}
