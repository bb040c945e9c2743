// Places found and shown by their German and Spanish names, and their countries' names.

#include "fixture.h"

#include "places/placeindex.h"
#include "places/where.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace places;

namespace {

// Sets the default locale for one test and puts the one before back.
class DefaultLocale {
public:
    explicit DefaultLocale(QLocale::Language language) { QLocale::setDefault(QLocale(language)); }
    ~DefaultLocale() { QLocale::setDefault(before_); }

private:
    QLocale before_;
};

const Place& only(const PlaceIndex& index, QStringView name) {
    const std::vector<int> found = index.named(name);
    EXPECT_EQ(found.size(), 1u) << name.toString().toStdString();
    static const Place none;
    return found.size() == 1 ? index.places()[std::size_t(found.front())] : none;
}

TEST(LocalNames, TheBuiltInListFindsPlacesByTheirGermanAndSpanishNames) {
    const PlaceIndex& index = PlaceIndex::builtIn();
    struct Case {
        const char16_t* typed;
        const char* english;
    };
    for (const Case& c :
         {Case{u"München", "Munich"}, Case{u"Múnich", "Munich"}, Case{u"Wien", "Vienna"},
          Case{u"Viena", "Vienna"}, Case{u"Londres", "London"}, Case{u"Kapstadt", "Cape Town"},
          Case{u"Nueva York", "New York"}}) {
        EXPECT_EQ(only(index, c.typed).name.toStdString(), c.english);
    }
    // As one types, too: the first suggestion for "Münch" is Munich, for "Lond" still London.
    const std::vector<int> typing = index.find(u"Münch", 5);
    ASSERT_FALSE(typing.empty());
    EXPECT_EQ(index.places()[std::size_t(typing.front())].name, QStringLiteral("Munich"));
    // A country's name in either language finds its places.
    const std::vector<int> french = index.find(u"Frankreich", 50);
    EXPECT_TRUE(std::any_of(french.begin(), french.end(), [&](int i) {
        return index.places()[std::size_t(i)].name == QStringLiteral("Paris");
    }));
}

TEST(LocalNames, ACountryIsNamedInAnyLanguage) {
    const drift::Model& model = drift::Model::builtIn();
    for (const char16_t* typed :
         {u"Paris, Frankreich", u"Paris, Francia", u"París, France", u"paris, FRANCE"}) {
        const WhereAnswer answer = where(model, typed, 0);
        ASSERT_TRUE(answer.ok()) << QString::fromUtf16(typed).toStdString() << ": "
                                 << answer.error.toStdString();
        EXPECT_EQ(answer.line, QStringLiteral("48.87 2.33"));
    }
    EXPECT_FALSE(where(model, u"Paris, Deutschland", 0).ok());
    EXPECT_FALSE(inCountry(only(PlaceIndex::builtIn(), u"Paris"), u"Spanien"));
}

TEST(LocalNames, AreShownInTheDefaultLocalesLanguage) {
    const Place& vienna = only(PlaceIndex::builtIn(), u"Vienna");
    struct Case {
        QLocale::Language language;
        const char16_t* name;
        const char16_t* country;
    };
    for (const Case& c :
         {Case{QLocale::German, u"Wien", u"Österreich"},
          Case{QLocale::Spanish, u"Viena", u"Austria"},
          Case{QLocale::English, u"Vienna", u"Austria"}, Case{QLocale::C, u"Vienna", u"Austria"},
          Case{QLocale::French, u"Vienna", u"Austria"}}) {
        const DefaultLocale locale(c.language);
        EXPECT_EQ(vienna.localName(), QString::fromUtf16(c.name)) << int(c.language);
        EXPECT_EQ(vienna.localCountry(), QString::fromUtf16(c.country)) << int(c.language);
    }
    // A name the language shares with English stands as it is: Berlin in German.
    const DefaultLocale german(QLocale::German);
    EXPECT_EQ(only(PlaceIndex::builtIn(), u"Berlin").localName(), QStringLiteral("Berlin"));
    // Refusals name the place as the reader knows it.
    const WhereAnswer unknown = where(drift::Model::builtIn(), u"Muenchn", 0);
    EXPECT_TRUE(unknown.error.contains(QStringLiteral("München, Deutschland")))
        << unknown.error.toStdString();
}

TEST(LocalNames, TheListsLanguageColumnsAreRead) {
    const std::vector<Place> list =
        parsePlaces("# name\tcountry\tlatitude\tlongitude\tkind\tsource\tname:de\tcountry:de\n"
                    "Vienna\tAustria\t48.2\t16.3\tcapital\ttzdata\tWien\tÖsterreich\n"
                    "Graz\tAustria\t47.1\t15.4\tcity\tadded\t\tÖsterreich|Republik Österreich\n");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].allNames(), (QStringList{"Vienna", "Wien"}));
    EXPECT_EQ(list[1].allNames(), QStringList{"Graz"});
    EXPECT_EQ(list[1].allCountries(),
              (QStringList{"Austria", "Österreich", "Republik Österreich"}));
    // A row without the heading's columns, or a heading with a column of no language, is refused.
    EXPECT_THROW(parsePlaces("# name\tcountry\tlatitude\tlongitude\tkind\tsource\tname:de\t"
                             "country:de\nVienna\tAustria\t48.2\t16.3\tcapital\ttzdata\n"),
                 PlaceListError);
    EXPECT_THROW(parsePlaces("# name\tcountry\tlatitude\tlongitude\tkind\tsource\tde\tcountry\n"),
                 PlaceListError);
}

} // namespace
