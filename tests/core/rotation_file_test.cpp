// A rotation file read through the core's plain API: its rows, its comments, and the refusals
// that name the line at fault.
#include "drift/rotation.h"

#include "CoreData.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

using namespace drift;

namespace {

// The message of the ModelError that parsing `text` throws, or "" when it reads.
std::string refusal(const std::string& text) {
    try {
        (void)RotationModel::parse(text);
    } catch (const ModelError& e) {
        return e.what();
    }
    return {};
}

} // namespace

TEST(RotationFile, ReadsRowsCommentsAndPaddedPlateNumbers) {
    const RotationModel model =
        RotationModel::parse("001  0.0   90.0    0.0    0.0  000 !zero\r\n"
                             "\t001 300.0 90.0 0.0 0.0 000\n"
                             "999 0.0 90.0 0.0 0.0 999 !a comment row of the format\n"
                             "\n"
                             "   ! a line of comment alone\n"
                             "701 0.0 90.0 0.0 0.0 001 !AFR\n"
                             "701 50.0 -10.5 20.25 1e1 001 !AFR\n"
                             "701 -5.0 90.0 0.0 0.0 001"); // the future, and no newline at the end
    EXPECT_EQ(model.plates(), (std::vector<int>{1, 701}));
    ASSERT_EQ(model.rows().size(), 5u);
    const RotationRow& row = model.rows()[3];
    EXPECT_EQ(row.plate, 701);
    EXPECT_EQ(row.age, 50);
    EXPECT_EQ(row.poleLat, -10.5);
    EXPECT_EQ(row.poleLon, 20.25);
    EXPECT_EQ(row.angle, 10);
    EXPECT_EQ(row.fixedPlate, 1);
    EXPECT_EQ(model.rows()[4].age, -5);
}

TEST(RotationFile, RefusesWhatItCannotReadNamingTheLine) {
    struct Case {
        const char* text;
        const char* said;
    };
    const Case cases[] = {
        {"701 0.0 90.0 0.0 0.0 000\n701 10.0 45.0 20.0\n", "line 2: expected six fields"},
        {"701 ten 45.0 20.0 5.0 001\n", "line 1: not a number"},
        {"\n\n701 10.0 45.0 20.0 5.0 1.5\n", "line 3: not a number"},     // a plate is whole
        {"701 10.0 45.0 20.0 5.0x 001\n", "line 1: not a number"},        // the whole field
        {"99999999999 10.0 45.0 20.0 5.0 001\n", "line 1: not a number"}, // beyond a plate id
    };
    for (const Case& c : cases) {
        const std::string said = refusal(c.text);
        EXPECT_NE(said.find(c.said), std::string::npos) << c.text << " -> " << said;
    }
    EXPECT_EQ(refusal(""), "");
}

TEST(RotationFile, ReadsTheSameWhateverTheLocale) {
    // A desktop program runs in the user's locale, where a decimal point may be a comma and
    // thousands grouped: the program's locale is made one such here.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    const std::locale old = std::locale::global(std::locale(std::locale::classic(), new Comma));
    const std::string oldC = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // the C library's too, where the machine has it
    RotationModel model;
    try {
        model = RotationModel::parse("701 12.5 45.25 -20.75 5.5 000\n");
    } catch (...) {
        std::locale::global(old);
        std::setlocale(LC_ALL, oldC.c_str());
        throw;
    }
    std::locale::global(old);
    std::setlocale(LC_ALL, oldC.c_str());
    ASSERT_EQ(model.rows().size(), 1u);
    EXPECT_EQ(model.rows()[0].age, 12.5);
    EXPECT_EQ(model.rows()[0].poleLat, 45.25);
    EXPECT_EQ(model.rows()[0].poleLon, -20.75);
    EXPECT_EQ(model.rows()[0].angle, 5.5);
}

TEST(RotationFile, ALoopInTheChainOfFixedPlatesIsNamedWithItsAge) {
    const RotationModel loop = RotationModel::parse("101 0.0 90.0 0.0 0.0 102\n"
                                                    "101 50.0 90.0 0.0 0.0 102\n"
                                                    "102 0.0 90.0 0.0 0.0 101\n"
                                                    "102 50.0 90.0 0.0 0.0 101\n");
    try {
        loop.checkChains();
        FAIL() << "the loop was missed";
    } catch (const ModelError& e) {
        const std::string said = e.what();
        EXPECT_NE(said.find("101 -> 102 -> 101 loops at 0 Ma"), std::string::npos) << said;
    }
    EXPECT_THROW((void)loop.total(101, 12.5), ModelError);
}

TEST(RotationFile, EveryModelTheProgramCarriesReads) {
    for (const char* path : {core_test::kMatthewsRotations, core_test::kMerdithRotations,
                             core_test::kPaleomapRotations}) {
        SCOPED_TRACE(path);
        const RotationModel model = RotationModel::parse(core_test::sourceFile(path));
        EXPECT_GT(model.rows().size(), 100u);
        EXPECT_NO_THROW(model.checkChains());
    }
}
