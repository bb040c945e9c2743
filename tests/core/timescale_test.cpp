// The time scale and the events through the core's plain API: the chart's spans, the events'
// table read from its bytes, and what is asked of it.
#include "CoreData.h"

#include "atlas/events.h"
#include "atlas/geotime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace atlas;

namespace {

TEST(TimeScale, TheSpansFollowOneAnotherToThePresent) {
    for (const auto spans : {periods(), eras(), eons()}) {
        for (std::size_t i = 1; i < spans.size(); ++i)
            EXPECT_LT(spans[i].start, spans[i - 1].start) << spans[i].name;
        EXPECT_EQ(spanEnd(spans, spans.back()), 0);
        for (const TimeSpan& span : spans)
            EXPECT_EQ(span.colour >> 24, 0xffu) << span.name << " is opaque";
    }
    // A boundary's age belongs to the span that begins there; ages beyond either end fall in
    // the first or the last.
    const struct {
        double age;
        const char* period;
    } cases[] = {{201.4, "Jurassic"}, {201.5, "Triassic"}, {66, "Paleogene"},    {0, "Quaternary"},
                 {-5, "Quaternary"},  {5000, "Tonian"},    {145.0, "Cretaceous"}};
    for (const auto& c : cases)
        EXPECT_STREQ(spanAt(periods(), c.age).name, c.period) << c.age;
    EXPECT_STREQ(spanAt(eras(), 100).name, "Mesozoic");
    EXPECT_EQ(spanEnd(periods(), spanAt(periods(), 100)), 66);
    EXPECT_EQ(spanAt(periods(), 200).colour, rgb(52, 178, 201));
}

TEST(Events, TheTableIsReadAndAskedByKeyAgeAndSpelling) {
    const EventTable table(parseEvents(core_test::sourceFile("src/map/Events.tsv")));
    ASSERT_GT(table.all().size(), 10u);
    EXPECT_TRUE(std::is_sorted(table.all().begin(), table.all().end(),
                               [](const Event& a, const Event& b) { return a.age > b.age; }));

    const Event* kpg = table.named("END-CRETACEOUS");
    ASSERT_TRUE(kpg);
    EXPECT_DOUBLE_EQ(kpg->age, 66);
    EXPECT_STREQ(kpg->period->name, "Cretaceous");
    EXPECT_EQ(table.at(66), kpg);
    EXPECT_STREQ(table.periodNamedAt(66).name, "Cretaceous") << "the period the extinction ends";
    EXPECT_STREQ(table.periodNamedAt(65.99).name, "Paleogene");
    EXPECT_EQ(table.at(100), nullptr);
    EXPECT_EQ(kpg->lineIn("de"), kpg->german);
    EXPECT_EQ(kpg->lineIn("fr"), kpg->english);

    EXPECT_EQ(table.nearest("permian"), table.named("end-permian")) << "a key holding it";
    EXPECT_EQ(table.nearest("end-permain"), table.named("end-permian")) << "two letters swapped";
    EXPECT_EQ(table.nearest("zzzzzzzzzzzz"), nullptr);
    EXPECT_EQ(table.nearest("  "), nullptr);

    const std::vector<double> ages = table.ages(410);
    ASSERT_FALSE(ages.empty());
    EXPECT_LE(ages.front(), 410);
    EXPECT_EQ(table.within(1000).size(), table.all().size());
}

TEST(Events, ADamagedTableIsRefusedNamingTheLine) {
    const std::string good = "end-triassic\t201.4\textinction\tTriassic\ta\tb\tc\tsource\n";
    const struct {
        const char* row;
        const char* says;
    } cases[] = {
        {"x\t100\textinction\tCretaceous\ta\tb\tc\n", "7 fields where 8"},
        {"x\t-3\textinction\tCretaceous\ta\tb\tc\ts\n", "the age '-3' is not a positive number"},
        {"x\t100\textinction\tCretaceous\t \tb\tc\ts\n", "a field is empty"},
        {"x\t100\textinction\tJurassic\ta\tb\tc\ts\n", "the Jurassic does not hold the age 100"},
        {"x\t100\textinction\tTertiary\ta\tb\tc\ts\n", "'Tertiary' is not a period"},
        {"END-TRIASSIC\t100\textinction\tCretaceous\ta\tb\tc\ts\n", "given twice"},
        {"x\t300\textinction\tCarboniferous\ta\tb\tc\ts\n", "oldest first"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        try {
            (void)parseEvents(good + c.row);
            ADD_FAILURE() << "read";
        } catch (const EventError& e) {
            EXPECT_NE(std::string(e.what()).find("line 2: "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

} // namespace
