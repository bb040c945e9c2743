// The periods of the time bar and an age said in words.
#include "map/GeologicTime.h"

#include <gtest/gtest.h>

#include <QColor>

using namespace map;

TEST(AgeInWords, NamesThePeriodAndTheRoundedAge) {
    struct Case {
        double age;
        const char* words;
    };
    const Case cases[] = {
        {0, "Present day"},
        {0.49, "Present day"},
        {0.5, "Quaternary, 1 million years ago"},
        {2.58, "Quaternary, 3 million years ago"},
        {2.6, "Neogene, 3 million years ago"},
        {23.03, "Neogene, 23 million years ago"},
        {23.04, "Paleogene, 23 million years ago"},
        {65, "Paleogene, 65 million years ago"},
        {66, "Paleogene, 66 million years ago"},
        {66.4, "Cretaceous, 66 million years ago"},
        {135, "Cretaceous, 135 million years ago"},
        {145, "Cretaceous, 145 million years ago"},
        {145.2, "Jurassic, 145 million years ago"},
        {200, "Jurassic, 200 million years ago"},
        {201.4, "Jurassic, 201 million years ago"},
        {201.5, "Triassic, 202 million years ago"},
        {225, "Triassic, 225 million years ago"},
        {251.9, "Triassic, 252 million years ago"},
        {252, "Permian, 252 million years ago"},
        {298.9, "Permian, 299 million years ago"},
        {299, "Carboniferous, 299 million years ago"},
        {358.9, "Carboniferous, 359 million years ago"},
        {359, "Devonian, 359 million years ago"},
        {410, "Devonian, 410 million years ago"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ageInWords(c.age).toStdString(), c.words) << c.age;
}

TEST(GeologicTime, ErasAndPeriodsFollowTheChart) {
    const auto p = periods();
    ASSERT_EQ(p.size(), 9u);
    for (std::size_t i = 1; i < p.size(); ++i)
        EXPECT_LT(p[i].start, p[i - 1].start) << p[i].name;
    EXPECT_EQ(spanEnd(p, p.back()), 0.0);
    EXPECT_EQ(spanEnd(p, p[0]), 358.9);
    EXPECT_EQ(QColor(spanAt(p, 230).colour), QColor(129, 43, 146));
    EXPECT_EQ(QColor(spanAt(p, 100).colour), QColor(127, 198, 78));

    EXPECT_STREQ(spanAt(eras(), 410).name, "Paleozoic");
    EXPECT_STREQ(spanAt(eras(), 251.9).name, "Mesozoic");
    EXPECT_STREQ(spanAt(eras(), 66).name, "Cenozoic");
    EXPECT_STREQ(spanAt(eras(), 0).name, "Cenozoic");
    // Outside the explorer's span an age still has a period.
    EXPECT_STREQ(spanAt(p, 500).name, "Devonian");
    EXPECT_STREQ(spanAt(p, -1).name, "Quaternary");
}
