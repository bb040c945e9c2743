#include "fixture.h"

#include "places/placeindex.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <set>

using namespace places;

namespace {

struct Folding {
    const char* name;
    const char16_t* text;
    const char16_t* folded;
};

class FoldForSearch : public testing::TestWithParam<Folding> {};

TEST_P(FoldForSearch, DropsAccentsCaseAndPunctuation) {
    EXPECT_EQ(foldForSearch(QStringView(GetParam().text)), QString::fromUtf16(GetParam().folded));
}

INSTANTIATE_TEST_SUITE_P(
    Names, FoldForSearch,
    testing::Values(Folding{"Umlaut", u"Zürich", u"zurich"},
                    Folding{"UpperCase", u"ZURICH", u"zurich"},
                    Folding{"Tilde", u"São Paulo", u"sao paulo"},
                    Folding{"CommaBelow", u"Chișinău", u"chisinau"},
                    Folding{"StrokeThatDoesNotDecompose", u"Wrocław", u"wroclaw"},
                    Folding{"SlashedO", u"Tórshavn Ø", u"torshavn o"},
                    Folding{"SharpS", u"Straße", u"strasse"},
                    Folding{"ApostropheAndFullStop", u"St. John's", u"st johns"},
                    Folding{"Okina", u"Nukuʻalofa", u"nukualofa"},
                    Folding{"Spaces", u"  Port   of Spain ", u"port of spain"},
                    Folding{"HyphensStay", u"Port-au-Prince", u"port-au-prince"}),
    [](const auto& info) { return std::string(info.param.name); });

// A list made to show the order of the groups and of ties within them.
std::vector<Place> orderFixture() {
    const auto place = [](const char16_t* name, const char16_t* country, bool capital = false) {
        return Place{QString::fromUtf16(name), QString::fromUtf16(country), 0, 0, capital, false};
    };
    return {
        place(u"Newyorkshire", u"Albion"),     place(u"New York", u"United States"),
        place(u"Yorkton", u"Canada"),          place(u"Sandford", u"Yorkland"),
        place(u"York", u"United Kingdom"),     place(u"Yorkville", u"Albion", true),
        place(u"Ambridge", u"United Kingdom"), place(u"York", u"Australia"),
        place(u"Yörk Minor", u"Albion"),
    };
}

QStringList namesOf(const PlaceIndex& index, const std::vector<int>& found) {
    QStringList names;
    for (const int i : found)
        names.append(index.places()[std::size_t(i)].name + u'/' +
                     index.places()[std::size_t(i)].country);
    return names;
}

TEST(PlaceIndex, OrdersNamePrefixWordPrefixSubstringThenCountry) {
    const std::vector<Place> list = orderFixture();
    const PlaceIndex index(list);
    const QStringList expected = {
        // Names that start with the query: the capital first, then by name and country.
        QStringLiteral("Yorkville/Albion"), QStringLiteral("York/Australia"),
        QStringLiteral("York/United Kingdom"), QStringLiteral("Yörk Minor/Albion"),
        QStringLiteral("Yorkton/Canada"),
        // A word of the name starts with it.
        QStringLiteral("New York/United States"),
        // The name holds it.
        QStringLiteral("Newyorkshire/Albion"),
        // The country's name does.
        QStringLiteral("Sandford/Yorkland")};
    EXPECT_EQ(namesOf(index, index.find(u"york", 20)), expected);
    EXPECT_EQ(namesOf(index, index.find(u"YORK", 3)), expected.mid(0, 3));
}

TEST(PlaceIndex, AnswersNothingForNoMatchABlankQueryOrNoRoom) {
    const std::vector<Place> list = orderFixture();
    const PlaceIndex index(list);
    EXPECT_TRUE(index.find(u"atlantis", 10).empty());
    EXPECT_TRUE(index.find(u"", 10).empty());
    EXPECT_TRUE(index.find(u"  '. ", 10).empty());
    EXPECT_TRUE(index.find(u"york", 0).empty());
    // A place is found once, in its best group, though it matches in several.
    const auto found = index.find(u"n", 20);
    EXPECT_EQ(std::set<int>(found.begin(), found.end()).size(), found.size());
    EXPECT_EQ(found.front(), 1); // "New York": its name starts with "n", its country too
}

struct BuiltInQuery {
    const char* name;
    const char16_t* query;
    const char16_t* first; // the best answer
};

class BuiltInSearch : public testing::TestWithParam<BuiltInQuery> {};

TEST_P(BuiltInSearch, FindsThePlaceFirst) {
    const PlaceIndex& index = PlaceIndex::builtIn();
    const auto found = index.find(QStringView(GetParam().query), 5);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(index.places()[std::size_t(found[0])].name, QString::fromUtf16(GetParam().first));
}

INSTANTIATE_TEST_SUITE_P(
    Queries, BuiltInSearch,
    testing::Values(BuiltInQuery{"Zurich", u"ZURICH", u"Zürich"},
                    BuiltInQuery{"Koln", u"koln", u"Köln"},
                    BuiltInQuery{"Wroclaw", u"wrocl", u"Wrocław"},
                    BuiltInQuery{"SaoPaulo", u"sao pa", u"São Paulo"},
                    BuiltInQuery{"Prefix", u"berl", u"Berlin"},
                    BuiltInQuery{"Word", u"york", u"New York"},
                    BuiltInQuery{"Country", u"germany", u"Berlin"},
                    // Common abbreviations, either way round.
                    BuiltInQuery{"StForSaint", u"st petersburg", u"Saint Petersburg"},
                    BuiltInQuery{"StDotForSaint", u"St. Petersb", u"Saint Petersburg"},
                    BuiltInQuery{"SaintForSt", u"saint louis", u"St. Louis"},
                    BuiltInQuery{"StStillAPrefix", u"st", u"St. George's"},
                    BuiltInQuery{"StoStillAPrefix", u"sto", u"Stockholm"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlaceIndex, AbbreviationsAreSwappedWordForWord) {
    const std::pair<const char16_t*, const char16_t*> whole[] = {
        {u"st petersburg", u"saint petersburg"},
        {u"saint johns", u"st johns"},
        {u"ste marie", u"sainte marie"},
        {u"mt cook", u"mount cook"},
        {u"fort worth", u"ft worth"},
        {u"east st", u"east saint"},
        {u"stanley", u"stanley"},
        {u"", u""},
    };
    for (const auto& [text, swapped] : whole)
        EXPECT_EQ(swapAbbreviations(text, true), QString::fromUtf16(swapped));
    // The word being typed stays as it is.
    EXPECT_EQ(swapAbbreviations(u"east st", false), QStringLiteral("east st"));
    EXPECT_EQ(swapAbbreviations(u"st pe", false), QStringLiteral("saint pe"));

    const PlaceIndex& index = PlaceIndex::builtIn();
    for (const char16_t* name : {u"st petersburg", u"Saint Petersburg", u"ST. PETERSBURG"}) {
        const auto found = index.named(name);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(index.places()[std::size_t(found[0])].name, QStringLiteral("Saint Petersburg"));
    }
}

TEST(PlaceIndex, FoldingIsBoundedAndIgnoresRunsOfMarks) {
    // Sixty thousand marks on one letter fold to the letter.
    QString marked = QStringLiteral("Lo");
    marked += QString(60000, QChar(0x0301));
    marked += QStringLiteral("ndon");
    EXPECT_EQ(foldForSearch(marked), QStringLiteral("lo"));
    const QString name = QStringLiteral("L") + QString(50, QChar(0x0308)) + QStringLiteral("ondon");
    EXPECT_EQ(foldForSearch(name), QStringLiteral("london"));
    // Past the longest name, text is cut.
    EXPECT_EQ(foldForSearch(QString(100000, u'a')).size(), kMaxNameLength);
    // Marks in decomposed and composed text alike.
    EXPECT_EQ(foldForSearch(u"Zu\u0308rich"), foldForSearch(u"Zürich"));
}

TEST(PlaceIndex, ShortQueryFindsEveryAccentedMatch) {
    const PlaceIndex& index = PlaceIndex::builtIn();
    const QStringList names = namesOf(index, index.find(u"sao", 10));
    EXPECT_TRUE(names.contains(QStringLiteral("São Paulo/Brazil")))
        << names.join(u';').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("São Tomé/Sao Tome & Principe")))
        << names.join(u';').toStdString();
}

} // namespace
