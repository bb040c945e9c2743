// The events marked on the time bar and named on the command line: the table carried inside the
// program, how it is read, and how a name typed slightly wrong is found.

#include "map/Events.h"

#include "drift/qt/catalogue.h"

#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using map::Event;

TEST(Events, EveryRowHasAnAgeAKindALineInEachLanguageAndASource) {
    const auto events = map::events();
    ASSERT_GE(events.size(), 16u);
    const QStringList kinds = {QStringLiteral("extinction"), QStringLiteral("glaciation"),
                               QStringLiteral("impact"),     QStringLiteral("assembly"),
                               QStringLiteral("break-up"),   QStringLiteral("opening"),
                               QStringLiteral("collision")};
    double before = 1e9;
    for (const Event& e : events) {
        SCOPED_TRACE(e.key.toStdString());
        EXPECT_GT(e.age, 0);
        EXPECT_LE(e.age, 1000) << "within the deepest model's span";
        EXPECT_LE(e.age, before) << "oldest first";
        before = e.age;
        EXPECT_TRUE(kinds.contains(e.kind)) << e.kind.toStdString();
        EXPECT_FALSE(e.english.isEmpty());
        EXPECT_FALSE(e.german.isEmpty());
        EXPECT_FALSE(e.spanish.isEmpty());
        EXPECT_NE(e.german, e.english);
        EXPECT_NE(e.spanish, e.english);
        EXPECT_GE(e.source.size(), 20) << "a source worth the name";
        EXPECT_TRUE(e.source.contains(QRegularExpression(QStringLiteral("(19|20)\\d\\d"))))
            << "a source with its year: " << e.source.toStdString();
        EXPECT_EQ(e.key, e.key.toLower());
        EXPECT_FALSE(e.key.contains(QLatin1Char(' ')));
    }
}

TEST(Events, TheExtinctionsAreTheChartsBoundariesAndTheContinentsGatherBeforeTheyPart) {
    // The International Chronostratigraphic Chart v2023/09, as the time bar draws it.
    const std::map<QString, double> chart = {
        {QStringLiteral("end-ordovician"), 443.8}, {QStringLiteral("late-devonian"), 372.2},
        {QStringLiteral("end-permian"), 251.902},  {QStringLiteral("end-triassic"), 201.4},
        {QStringLiteral("end-cretaceous"), 66.0},
    };
    for (const auto& [key, age] : chart) {
        const Event* e = map::eventNamed(key);
        ASSERT_NE(e, nullptr) << key.toStdString();
        EXPECT_DOUBLE_EQ(e->age, age) << key.toStdString();
        EXPECT_EQ(e->kind, QStringLiteral("extinction"));
        EXPECT_TRUE(e->source.contains(QStringLiteral("v2023/09")));
    }
    for (const char* name : {"rodinia", "gondwana", "pangaea"}) {
        const Event* assembly = map::eventNamed(QStringLiteral("%1-assembly").arg(name));
        const Event* breakup = map::eventNamed(QStringLiteral("%1-breakup").arg(name));
        ASSERT_TRUE(assembly && breakup) << name;
        EXPECT_GT(assembly->age, breakup->age) << name;
    }
    // Each supercontinent parts before the next gathers, and the glaciations of the
    // Cryogenian come after Rodinia's break-up began.
    EXPECT_GT(map::eventNamed(QStringLiteral("rodinia-breakup"))->age,
              map::eventNamed(QStringLiteral("sturtian"))->age);
    EXPECT_GT(map::eventNamed(QStringLiteral("sturtian"))->age,
              map::eventNamed(QStringLiteral("marinoan"))->age);
    // The impact is the extinction's cause: a few tens of thousands of years before it.
    EXPECT_GT(map::eventNamed(QStringLiteral("chicxulub"))->age,
              map::eventNamed(QStringLiteral("end-cretaceous"))->age);
    EXPECT_LT(map::eventNamed(QStringLiteral("chicxulub"))->age, 66.1);
}

// The ages at which continents gather and part are a plate model's own: the row says which, and
// that model reaches the age.
TEST(Events, AssemblyAndBreakUpNameTheModelWhoseAgeTheyAre) {
    const QRegularExpression model(QStringLiteral("^model ([a-z0-9]+)\\b"));
    for (const Event& e : map::events()) {
        if (e.kind != QLatin1String("assembly") && e.kind != QLatin1String("break-up"))
            continue;
        SCOPED_TRACE(e.key.toStdString());
        const QRegularExpressionMatch named = model.match(e.source);
        ASSERT_TRUE(named.hasMatch()) << e.source.toStdString();
        const drift::ModelInfo* info = drift::Catalogue::find(named.captured(1));
        ASSERT_NE(info, nullptr) << named.captured(1).toStdString();
        EXPECT_LE(e.age, info->span);
    }
}

TEST(Events, AnExtinctionBelongsToThePeriodItEnds) {
    const struct {
        const char* key;
        const char* period;
        const char* after; // the period named just after the event's age
    } rows[] = {
        {"end-ordovician", "Ordovician", "Silurian"},  {"late-devonian", "Devonian", "Devonian"},
        {"end-permian", "Permian", "Triassic"},        {"end-triassic", "Triassic", "Jurassic"},
        {"end-cretaceous", "Cretaceous", "Paleogene"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        const Event* e = map::eventNamed(QString::fromUtf8(row.key));
        ASSERT_TRUE(e && e->period);
        EXPECT_STREQ(e->period->name, row.period);
        EXPECT_EQ(map::eventAt(e->age), e);
        EXPECT_STREQ(map::periodNamedAt(e->age).name, row.period);
        EXPECT_STREQ(map::periodNamedAt(e->age - 0.01).name, row.after);
    }
    EXPECT_EQ(map::eventAt(100), nullptr);
    EXPECT_STREQ(map::periodNamedAt(100).name, "Cretaceous");
}

TEST(Events, TheLineFollowsTheLanguageAndTheSpanLimitsWhatIsMarked) {
    const Event* e = map::eventNamed(QStringLiteral("END-PERMIAN"));
    ASSERT_NE(e, nullptr) << "keys are found case aside";
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(e->line(), e->german);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    EXPECT_EQ(e->line(), e->spanish);
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(e->line(), e->english);
    EXPECT_EQ(e->lineIn(QStringLiteral("de")), e->german);

    const std::vector<double> ages = map::eventAges(410);
    ASSERT_FALSE(ages.empty());
    EXPECT_LE(ages.front(), 410);
    EXPECT_TRUE(std::is_sorted(ages.rbegin(), ages.rend()));
    EXPECT_EQ(map::eventsWithin(1000).size(), map::events().size());
    EXPECT_LT(map::eventsWithin(410).size(), map::events().size())
        << "Rodinia and the Snowball Earth lie beyond the default model's span";
}

TEST(Events, ANameTypedWrongFindsTheNearestAndNonsenseFindsNone) {
    const struct {
        const char* typed;
        const char* found;
    } rows[] = {
        {"end-permain", "end-permian"},
        {"endpermian", "end-permian"},
        {"permian", "end-permian"},
        {"end-cretacous", "end-cretaceous"},
        {"Chicxulub", "chicxulub"},
        {"pangea-breakup", "pangaea-breakup"},
        {"xyzzy", nullptr},
        {"", nullptr},
    };
    for (const auto& row : rows) {
        const Event* e = map::nearestEvent(QString::fromUtf8(row.typed));
        if (!row.found)
            EXPECT_EQ(e, nullptr) << row.typed;
        else
            EXPECT_TRUE(e && e->key == QLatin1String(row.found)) << row.typed;
    }
}

TEST(Events, ATableThatCannotBeReadSaysWhereAndWhy) {
    const QByteArray good = "old\t300\textinction\tCarboniferous\ta\tb\tc\tsource 2023\n"
                            "young\t100\timpact\tCretaceous\ta\tb\tc\tsource 2023\n";
    EXPECT_EQ(map::parseEvents(good).size(), 2u);
    EXPECT_EQ(map::parseEvents("# a comment\n\n" + good).size(), 2u);
    const struct {
        QByteArray table;
        const char* says;
    } bad[] = {
        {"a\t1\textinction\tPermian\ta\tb\tc\n", "7 fields"},
        {"a\tlate\textinction\tPermian\ta\tb\tc\ts\n", "not a positive number"},
        {"a\t-5\textinction\tPermian\ta\tb\tc\ts\n", "not a positive number"},
        {"a\t5\textinction\tNeogene\ta\t \tc\ts\n", "empty"},
        {"a\t66\textinction\tCretacious\ta\tb\tc\ts\n", "not a period of the chart"},
        {"a\t67\textinction\tPaleogene\ta\tb\tc\ts\n", "does not hold the age"},
        {"a\t145.5\textinction\tCretaceous\ta\tb\tc\ts\n", "does not hold the age"},
        {good + "old\t50\timpact\tPaleogene\ta\tb\tc\ts\n", "given twice"},
        {good + "older\t500\timpact\tCambrian\ta\tb\tc\ts\n", "oldest first"},
    };
    for (const auto& row : bad) {
        try {
            map::parseEvents(row.table);
            ADD_FAILURE() << "read: " << row.table.toStdString();
        } catch (const map::EventError& e) {
            EXPECT_NE(std::string(e.what()).find(row.says), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("line "), std::string::npos) << e.what();
        }
    }
}
