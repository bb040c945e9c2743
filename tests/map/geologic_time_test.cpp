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
        {65.99, "Paleogene, 66 million years ago"},
        // At a marked event's age, the period it belongs to (the end-Cretaceous extinction).
        {66, "Cretaceous, 66 million years ago"},
        {66.4, "Cretaceous, 66 million years ago"},
        {135, "Cretaceous, 135 million years ago"},
        {145, "Cretaceous, 145 million years ago"},
        {145.2, "Jurassic, 145 million years ago"},
        {200, "Jurassic, 200 million years ago"},
        {201.39, "Jurassic, 201 million years ago"},
        {201.4, "Triassic, 201 million years ago"},
        {201.5, "Triassic, 202 million years ago"},
        {225, "Triassic, 225 million years ago"},
        {251.9, "Triassic, 252 million years ago"},
        {252, "Permian, 252 million years ago"},
        {298.9, "Permian, 299 million years ago"},
        {299, "Carboniferous, 299 million years ago"},
        {358.9, "Carboniferous, 359 million years ago"},
        {359, "Devonian, 359 million years ago"},
        {410, "Devonian, 410 million years ago"},
        // Deep time, for the models that reach it.
        {419.2, "Devonian, 419 million years ago"},
        {419.3, "Silurian, 419 million years ago"},
        {443.7, "Silurian, 444 million years ago"},
        {443.8, "Ordovician, 444 million years ago"},
        {444, "Ordovician, 444 million years ago"},
        {485.4, "Ordovician, 485 million years ago"},
        {485.5, "Cambrian, 486 million years ago"},
        {538.8, "Cambrian, 539 million years ago"},
        {538.9, "Ediacaran, 539 million years ago"},
        {635, "Ediacaran, 635 million years ago"},
        {635.4, "Cryogenian, 635 million years ago"},
        {700, "Cryogenian, 700 million years ago"},
        {720, "Cryogenian, 720 million years ago"},
        {720.5, "Tonian, 721 million years ago"},
        {750, "Tonian, 750 million years ago"},
        {999.6, "Tonian, 1000 million years ago"},
        {1000, "Tonian, 1000 million years ago"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ageInWords(c.age).toStdString(), c.words) << c.age;
}

TEST(GeologicTime, ErasAndPeriodsFollowTheChart) {
    const auto p = periods();
    ASSERT_EQ(p.size(), 15u);
    for (const auto spans : {p, eras(), eons()})
        for (std::size_t i = 1; i < spans.size(); ++i)
            EXPECT_LT(spans[i].start, spans[i - 1].start) << spans[i].name;
    EXPECT_STREQ(p.front().name, "Tonian");
    EXPECT_EQ(p.front().start, 1000.0);
    EXPECT_EQ(spanEnd(p, p.back()), 0.0);
    EXPECT_EQ(spanEnd(p, p[0]), 720.0);
    EXPECT_EQ(QColor(spanAt(p, 700).colour), QColor(254, 204, 92));
    EXPECT_EQ(QColor(spanAt(p, 230).colour), QColor(129, 43, 146));
    EXPECT_EQ(QColor(spanAt(p, 100).colour), QColor(127, 198, 78));

    EXPECT_STREQ(spanAt(eras(), 410).name, "Paleozoic");
    EXPECT_STREQ(spanAt(eras(), 251.9).name, "Mesozoic");
    EXPECT_STREQ(spanAt(eras(), 66).name, "Cenozoic");
    EXPECT_STREQ(spanAt(eras(), 0).name, "Cenozoic");
    EXPECT_STREQ(spanAt(eras(), 538.8).name, "Paleozoic");
    EXPECT_STREQ(spanAt(eras(), 539).name, "Neoproterozoic");
    EXPECT_STREQ(spanAt(eras(), 1000).name, "Neoproterozoic");
    EXPECT_STREQ(spanAt(eons(), 1000).name, "Proterozoic");
    EXPECT_STREQ(spanAt(eons(), 539).name, "Proterozoic");
    EXPECT_STREQ(spanAt(eons(), 538.8).name, "Phanerozoic");
    EXPECT_STREQ(spanAt(eons(), 0).name, "Phanerozoic");
    // Every period lies in one era and every era in one eon.
    const auto liesWithin = [](std::span<const TimeSpan> inner, std::span<const TimeSpan> outer) {
        for (const TimeSpan& span : inner) {
            const TimeSpan& holder = spanAt(outer, span.start);
            EXPECT_LE(span.start, holder.start) << span.name << " in " << holder.name;
            EXPECT_GE(spanEnd(inner, span), spanEnd(outer, holder)) << span.name;
        }
    };
    liesWithin(p, eras());
    liesWithin(eras(), eons());
    // Outside the chart an age still has a period.
    EXPECT_STREQ(spanAt(p, 1200).name, "Tonian");
    EXPECT_STREQ(spanAt(p, -1).name, "Quaternary");
}
