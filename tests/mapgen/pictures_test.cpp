// Checks of the six generated pictures: format, colours, the white surround and the layout.
// The pictures are generated once for the whole test program.

#include "generator.h"

#include "drift/palette.h"
#include "drift/projection.h"
#include "drift/qt/projection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <iterator>
#include <set>
#include <stdexcept>

using namespace mapgen;
using namespace drift;
using drift::MapFrame;

namespace {

constexpr int kW = MapFrame::kWidth;
constexpr int kH = MapFrame::kHeight;
// Rows from here down belong to the caption.
constexpr int kCaptionTop = 208;

// The languages whose lettered maps go with the stored ones, in assets/<language>/.
const char* const kLanguages[] = {"de", "es"};

// The six pictures, then the five maps lettered in each language, named by their place in
// assets/ ("de/permian.bmp").
const std::vector<Picture>& pictures() {
    static const std::vector<Picture> generated = [] {
        std::vector<Picture> all = generatePictures(MAPGEN_TEST_DATA_DIR, MAPGEN_DEFAULT_FONT_DIR);
        for (const char* language : kLanguages)
            for (Picture& p : generatePictures(
                     MAPGEN_TEST_DATA_DIR, MAPGEN_DEFAULT_FONT_DIR, 1,
                     QStringLiteral(MAPGEN_TEST_TRANSLATIONS_DIR "/pangeo_%1.ts").arg(language)))
                all.push_back({QString::fromLatin1(language) + u'/' + p.file, p.bmp});
        return all;
    }();
    return generated;
}

// The file's name in its folder: "permian.bmp" for "de/permian.bmp".
QString baseName(const Picture& p) {
    return p.file.mid(p.file.lastIndexOf(u'/') + 1);
}

std::vector<Picture> maps() {
    std::vector<Picture> out;
    for (const Picture& p : pictures())
        if (p.file != kBlankFile)
            out.push_back(p);
    return out;
}

// Reads pixels straight from the BMP bytes, row 0 at the top.
class Pixels {
public:
    explicit Pixels(const QByteArray& bmp) : bmp_(bmp) {}
    QRgb at(int x, int y) const {
        const int offset = 54 + (kH - 1 - y) * 928 + 3 * x;
        const auto b = [&](int i) { return static_cast<std::uint8_t>(bmp_[offset + i]); };
        return qRgb(b(2), b(1), b(0)) & 0xffffff;
    }
    bool white(int x, int y) const { return at(x, y) == colour::kSurround; }

private:
    const QByteArray& bmp_;
};

bool isDark(QRgb c) {
    return c == colour::kInk || c == colour::kDarkest || c == colour::kInkEdge ||
           c == colour::kGridDeep || c == colour::kGridInk;
}

// White pixels 4-connected to the picture's border.
std::vector<bool> surround(const Pixels& px) {
    std::vector<bool> seen(size_t(kW) * kH, false);
    std::deque<std::pair<int, int>> todo;
    const auto push = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= kW || y >= kH || seen[size_t(y) * kW + x] || !px.white(x, y))
            return;
        seen[size_t(y) * kW + x] = true;
        todo.emplace_back(x, y);
    };
    for (int x = 0; x < kW; ++x) {
        push(x, 0);
        push(x, kH - 1);
    }
    for (int y = 0; y < kH; ++y) {
        push(0, y);
        push(kW - 1, y);
    }
    while (!todo.empty()) {
        const auto [x, y] = todo.front();
        todo.pop_front();
        push(x + 1, y);
        push(x - 1, y);
        push(x, y + 1);
        push(x, y - 1);
    }
    return seen;
}

} // namespace

TEST(Pictures, SixFilesWithTheFixedHeader) {
    const std::set<QString> names = {"present.bmp",  "cretaceous.bmp", "jurassic.bmp",
                                     "triassic.bmp", "permian.bmp",    "blank.bmp"};
    std::set<QString> all = names;
    for (const char* language : kLanguages)
        for (const QString& name : names)
            if (name != kBlankFile)
                all.insert(QString::fromLatin1(language) + u'/' + name);
    ASSERT_EQ(pictures().size(), all.size());
    const std::string header = "424d768a030000000000360000002800000035010000fa000000"
                               "0100180000000000408a0300120b0000120b0000000000000000"
                               "0000";
    for (const Picture& p : pictures()) {
        SCOPED_TRACE(p.file.toStdString());
        EXPECT_TRUE(all.contains(p.file));
        ASSERT_EQ(p.bmp.size(), 232054);
        EXPECT_EQ(p.bmp.left(54).toHex().toStdString(), header);
        for (int row = 0; row < kH; ++row)
            ASSERT_EQ(p.bmp[54 + row * 928 + 927], '\0') << "fill byte of stored row " << row;
    }
}

TEST(Pictures, MapsUseOnlyTheTwelveColoursAndTheBlankOnlyWhite) {
    for (const Picture& p : pictures()) {
        SCOPED_TRACE(p.file.toStdString());
        const Pixels px(p.bmp);
        std::set<QRgb> used;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                used.insert(px.at(x, y));
        if (p.file == kBlankFile) {
            EXPECT_EQ(used, std::set<QRgb>{colour::kSurround});
            continue;
        }
        for (QRgb c : used)
            EXPECT_NE(std::find(kMapColours.begin(), kMapColours.end(), c), kMapColours.end())
                << std::hex << c;
        // Sea, land, grid and the ink all appear.
        for (QRgb c : {colour::kSea, colour::kLand, colour::kGrid, colour::kInk})
            EXPECT_TRUE(used.contains(c)) << std::hex << c;
    }
}

TEST(Pictures, WhiteIsOneSurroundPlusTheHolesOfCaptionLetters) {
    const drift::qt::MapFrame frame;
    for (const Picture& p : maps()) {
        SCOPED_TRACE(p.file.toStdString());
        const Pixels px(p.bmp);
        EXPECT_TRUE(px.white(0, kH - 1)) << "bottom-left pixel";
        const std::vector<bool> outside = surround(px);
        int holes = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const QPointF centre(x + 0.5, y + 0.5);
                // Well inside the outline nothing is white; the outline itself is dark.
                bool inside = true;
                for (const QPointF d :
                     {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)})
                    inside = inside && frame.contains(centre + d);
                if (inside) {
                    ASSERT_FALSE(px.white(x, y)) << x << "," << y;
                }
                if (px.white(x, y) && !outside[size_t(y) * kW + x]) {
                    // Enclosed white is only allowed inside the caption's letters.
                    ASSERT_GE(y, kCaptionTop) << x << "," << y;
                    ++holes;
                }
            }
        }
        RecordProperty(p.file.toStdString() + "_caption_holes", holes);
    }
}

TEST(Pictures, MapSitsInItsColumnsAndRowsWithStraightSides) {
    for (const Picture& p : maps()) {
        SCOPED_TRACE(p.file.toStdString());
        const Pixels px(p.bmp);
        int left = kW, right = -1, top = kH, bottom = -1;
        for (int y = 0; y < kCaptionTop; ++y)
            for (int x = 0; x < kW; ++x)
                if (!px.white(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_EQ(left, 16);
        EXPECT_EQ(right, 294);
        EXPECT_EQ(top, 11);
        EXPECT_GE(bottom, 205);
        EXPECT_LE(bottom, 206);
        // The straight sides are dark lines with white just outside them.
        for (int y = 48; y <= 170; ++y) {
            EXPECT_TRUE(isDark(px.at(16, y))) << "left side, row " << y;
            EXPECT_TRUE(isDark(px.at(294, y))) << "right side, row " << y;
            EXPECT_TRUE(px.white(15, y) && px.white(295, y)) << "row " << y;
        }
        // The poles are the middle of the arches.
        EXPECT_TRUE(isDark(px.at(155, 11)));
        EXPECT_TRUE(px.white(40, 11) && px.white(270, 11));
    }
}

TEST(Pictures, EquatorIsOneStraightBlueRowAcrossTheMap) {
    for (const Picture& p : maps()) {
        SCOPED_TRACE(p.file.toStdString());
        const Pixels px(p.bmp);
        int bestRow = -1, bestCount = -1;
        for (int y = 90; y < 128; ++y) {
            int count = 0;
            for (int x = 17; x < 294; ++x)
                count += px.at(x, y) == colour::kGrid;
            if (count > bestCount) {
                bestCount = count;
                bestRow = y;
            }
        }
        EXPECT_GE(bestRow, 107);
        EXPECT_LE(bestRow, 109);
        // Broken only for the word and where coastlines cross it.
        EXPECT_GT(bestCount, (294 - 17) * 6 / 10);
        // A single row: the rows beside it are mostly not grid blue.
        for (int y : {bestRow - 1, bestRow + 1}) {
            int count = 0;
            for (int x = 17; x < 294; ++x)
                count += px.at(x, y) == colour::kGrid;
            EXPECT_LT(count, bestCount / 5) << "row " << y;
        }
    }
}

TEST(Pictures, CaptionIsCentredUnderTheMap) {
    for (const Picture& p : maps()) {
        SCOPED_TRACE(p.file.toStdString());
        const Pixels px(p.bmp);
        int left = kW, right = -1;
        std::vector<int> inkRows;
        for (int y = kCaptionTop; y < kH; ++y) {
            bool any = false;
            for (int x = 0; x < kW; ++x)
                if (!px.white(x, y)) {
                    any = true;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            if (any)
                inkRows.push_back(y);
        }
        ASSERT_FALSE(inkRows.empty());
        EXPECT_NEAR((left + right) / 2.0, 155, 2.0);
        // Bands of rows with ink: one line for the present day, two for the older eras.
        std::vector<std::pair<int, int>> bands;
        for (int y : inkRows) {
            if (bands.empty() || y > bands.back().second + 1)
                bands.push_back({y, y});
            else
                bands.back().second = y;
        }
        // In other languages an accent stands a row or two above its capital ("CRETÁCICO"),
        // and a line may have no descender ("vor 65 Millionen Jahren"): the lines are the same.
        const bool translated = p.file.contains(u'/');
        if (translated)
            for (std::size_t i = 1; i < bands.size();) {
                if (bands[i].first - bands[i - 1].second <= 3) {
                    bands[i - 1].second = bands[i].second;
                    bands.erase(bands.begin() + std::ptrdiff_t(i));
                } else {
                    ++i;
                }
            }
        const int accents = translated ? 4 : 1;
        const int descenders = translated ? 5 : 1;
        if (baseName(p) == "present.bmp") {
            ASSERT_EQ(bands.size(), 1u);
            EXPECT_NEAR(bands[0].first, 216 - accents / 2.0, accents / 2.0 + 1);
            EXPECT_NEAR(bands[0].second, 226, 1);
        } else {
            ASSERT_EQ(bands.size(), 2u);
            EXPECT_NEAR(bands[0].first, 214 - accents / 2.0, accents / 2.0 + 1);
            EXPECT_NEAR(bands[0].second, 224, 1);
            EXPECT_NEAR(bands[1].first, 229, 1);
            EXPECT_NEAR(bands[1].second, 241 - descenders / 2.0, descenders / 2.0 + 1);
        }
        EXPECT_LT(inkRows.back(), kH - 5) << "white margin below the caption";
    }
}

TEST(Pictures, SameInputsGiveTheSameBytes) {
    QTemporaryDir first, second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    std::vector<Picture> stored;
    std::copy_if(pictures().begin(), pictures().end(), std::back_inserter(stored),
                 [](const Picture& p) { return !p.file.contains(u'/'); });
    writePictures(stored, first.path());
    writePictures(generatePictures(MAPGEN_TEST_DATA_DIR, MAPGEN_DEFAULT_FONT_DIR), second.path());
    for (const Picture& p : stored) {
        QFile a(QDir(first.path()).filePath(p.file)), b(QDir(second.path()).filePath(p.file));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_TRUE(a.readAll() == b.readAll()) << p.file.toStdString();
    }
}

// A language's map is the stored map with other words: the same land, sea and grid, and
// lettering of its own.
TEST(Pictures, TranslatedMapsDifferFromTheStoredOnesOnlyInTheirLettering) {
    for (const Picture& p : maps()) {
        if (!p.file.contains(u'/'))
            continue;
        SCOPED_TRACE(p.file.toStdString());
        const auto stored = std::find_if(pictures().begin(), pictures().end(),
                                         [&](const Picture& q) { return q.file == baseName(p); });
        ASSERT_NE(stored, pictures().end());
        const Pixels translated(p.bmp), original(stored->bmp);
        int differing = 0, differingInCaption = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (translated.at(x, y) != original.at(x, y))
                    ++(y >= kCaptionTop ? differingInCaption : differing);
        EXPECT_GT(differingInCaption, 0) << "the caption is in the language's words";
        EXPECT_LT(differing, kW * kH / 20) << "the map itself is the same";
    }
}

// The pictures in assets/ are the generator's output, not edited by hand or left stale.
TEST(Pictures, CommittedAssetsEqualAFreshGeneration) {
    for (const Picture& p : pictures()) {
        QFile file(QDir(MAPGEN_TEST_ASSETS_DIR).filePath(p.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly))
            << p.file.toStdString() << " is missing from assets/; run scripts/mapgen";
        EXPECT_TRUE(file.readAll() == p.bmp)
            << p.file.toStdString() << " is stale; run scripts/mapgen";
    }
}

// A lettering text without a finished translation stops the language's maps: none is drawn half
// in English.
TEST(Pictures, ALanguageWithoutEveryWordIsRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile ts(dir.filePath("pangeo_xx.ts"));
    ASSERT_TRUE(ts.open(QIODevice::WriteOnly));
    ts.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
             "<TS version=\"2.1\" language=\"xx\"><context><name>EraPictures</name>"
             "<message><source>PERMIAN</source><translation>PERMO</translation></message>"
             "<message><source>CRETACEOUS</source>"
             "<translation type=\"unfinished\">KRETA</translation></message>"
             "</context></TS>\n");
    ts.close();
    try {
        generatePictures(MAPGEN_TEST_DATA_DIR, MAPGEN_DEFAULT_FONT_DIR, 1, ts.fileName());
        FAIL() << "a half-translated language was drawn";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("has no finished translation"), std::string::npos)
            << e.what();
    }
}
