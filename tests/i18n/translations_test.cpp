// The translations installed and switched within one process: the locale picks the language,
// and the explorer's menus, the map's names, the time scale and the places' words follow it.
#include "drift/model.h"
#include "explorer/ExplorerWindow.h"
#include "exporting/MapExport.h"
#include "i18n/Translations.h"
#include "map/GeologicTime.h"
#include "map/MapNames.h"
#include "map/PlaceNames.h"
#include "places/pin.h"
#include "places/where.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTranslator>

namespace {

// Every test leaves the program in English, as it starts.
class Language : public ::testing::Test {
protected:
    void TearDown() override { i18n::installTranslations(QLocale::c()); }
};

QStringList menuTitles(const QMainWindow& window) {
    QStringList titles;
    for (const QAction* action : window.menuBar()->actions())
        titles.append(action->text());
    return titles;
}

TEST_F(Language, TheLocalePicksTheTranslationOrKeepsEnglish) {
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"de_DE", "de"}, {"de_AT", "de"}, {"de_CH", "de"}, {"es_ES", "es"}, {"es_MX", "es"},
        {"C", ""},       {"en_US", ""},   {"en_GB", ""},   {"fr_FR", ""},   {"ja_JP", ""},
    };
    for (const auto& c : cases) {
        // German first each time, so that a language without a translation is seen to take
        // the last one away again.
        ASSERT_EQ(i18n::installTranslations(QLocale(QStringLiteral("de_DE"))), "de");
        EXPECT_EQ(i18n::installTranslations(QLocale(QString::fromLatin1(c.locale))),
                  QString::fromLatin1(c.language))
            << c.locale;
        if (*c.language == '\0') {
            EXPECT_EQ(map::ageInWords(150), "Jurassic, 150 million years ago") << c.locale;
        }
    }
}

TEST_F(Language, TheExplorerTheMapAndTheTimeScaleFollowTheLanguage) {
    const struct {
        const char* locale;
        QStringList menus;
        const char *jurassic150, *quaternary1, *cretaceous, *present;
        const char *northAmerica, *tethys, *equator;
        const char* unknownPlace;
        const char* ageRefused;
    } cases[] = {
        {"de_DE",
         {"&Datei", "&Zeit", "&Modell", "&Ansicht"},
         "Jura, vor 150 Millionen Jahren",
         "Quartär, vor 1 Million Jahren",
         "Kreide",
         "Heute",
         "NORDAMERIKA",
         "TETHYS-\nMEER",
         "Äquator",
         "Ein Ort namens „Xqzville“ ist nicht bekannt.",
         "Das Alter muss zwischen 0 und 410 Millionen Jahren liegen, nicht bei 412,5."},
        {"es_ES",
         {"&Archivo", "&Tiempo", "&Modelo", "&Ver"},
         "Jurásico, hace 150 millones de años",
         "Cuaternario, hace 1 millón de años",
         "Cretácico",
         "Actualidad",
         "AMÉRICA\nDEL NORTE",
         "MAR\nDE TETIS",
         "Ecuador",
         "No se conoce ningún lugar llamado «Xqzville».",
         "La edad debe estar entre 0 y 410 millones de años, no 412,5."},
        {"C",
         {"&File", "&Time", "&Model", "&View"},
         "Jurassic, 150 million years ago",
         "Quaternary, 1 million years ago",
         "Cretaceous",
         "Present day",
         "NORTH\nAMERICA",
         "TETHYS\nSEA",
         "Equator",
         "No place called \"Xqzville\" is known.",
         "The age must be between 0 and 410 million years, not 412.5."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        i18n::installTranslations(QLocale(QString::fromLatin1(c.locale)));
        const explorer::ExplorerWindow window;
        EXPECT_EQ(menuTitles(window), c.menus);
        EXPECT_EQ(map::ageInWords(150), QString::fromUtf8(c.jurassic150));
        EXPECT_EQ(map::ageInWords(1), QString::fromUtf8(c.quaternary1));
        EXPECT_EQ(map::ageInWords(0), QString::fromUtf8(c.present));
        EXPECT_EQ(map::nameOf(map::spanAt(map::periods(), 100)), QString::fromUtf8(c.cretaceous));
        EXPECT_EQ(map::translatedName(QStringLiteral("NORTH\nAMERICA")),
                  QString::fromUtf8(c.northAmerica));
        EXPECT_EQ(map::translatedName(QStringLiteral("TETHYS\nSEA")), QString::fromUtf8(c.tethys));
        EXPECT_EQ(map::translatedName(QStringLiteral("Equator")), QString::fromUtf8(c.equator));
        // A fraction is written as the language writes it.
        EXPECT_EQ(places::where(drift::Model::builtIn(), u"London", 412.5).error,
                  QString::fromUtf8(c.ageRefused));
        const places::WhereAnswer unknown =
            places::where(drift::Model::builtIn(), u"Xqzville", 100);
        EXPECT_TRUE(unknown.error.startsWith(QString::fromUtf8(c.unknownPlace)))
            << unknown.error.toStdString();
    }
}

// An accelerator picks one entry: within each menu, and among the menus, no two share a letter,
// and every entry that has one in English has one in each language.
// Every count goes through the language's plural forms: one million years is "1 Million", not
// "1 Millionen", and a fraction takes the plural.
TEST_F(Language, CountsTakeTheLanguagesPluralForms) {
    const struct {
        const char* locale;
        const char *one, *two, *fraction, *oneApart, *twoApart, *list;
    } cases[] = {
        {"de_DE", "vor 1 Million Jahren", "vor 2 Millionen Jahren", "vor 1,5 Millionen Jahren",
         "mindestens 1 Million Jahre auseinander", "mindestens 2 Millionen Jahre auseinander",
         "vor 1.000 Millionen Jahren"},
        // Spanish groups the digits of numbers of five digits or more only.
        {"es_ES", "hace 1 millón de años", "hace 2 millones de años", "hace 1,5 millones de años",
         "al menos 1 millón de años", "al menos 2 millones de años", "hace 1000 millones de años"},
        {"C", "1 million years ago", "2 million years ago", "1.5 million years ago",
         "at least 1 million years apart", "at least 2 million years apart",
         "1000 million years ago"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        i18n::installTranslations(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(places::describeAge(1), QString::fromUtf8(c.one));
        EXPECT_EQ(places::describeAge(2), QString::fromUtf8(c.two));
        EXPECT_EQ(places::describeAge(1.5), QString::fromUtf8(c.fraction));
        EXPECT_EQ(places::describeAge(1000), QString::fromUtf8(c.list));
        const QString one = exporting::checkSpan(10, 10, 1, 410);
        const QString two = exporting::checkSpan(10, 9, 2, 410);
        EXPECT_TRUE(one.contains(QString::fromUtf8(c.oneApart))) << one.toStdString();
        EXPECT_TRUE(two.contains(QString::fromUtf8(c.twoApart))) << two.toStdString();
        // A refusal of an age beyond a span of 1 million years counts in the same way.
        const places::WhereAnswer beyond = places::where(drift::Model::builtIn(), u"London", 2, 1);
        for (const QString& text : {one, beyond.error})
            for (const char* wrong : {"1 Millionen", "1 millones"})
                EXPECT_FALSE(text.contains(QString::fromUtf8(wrong))) << text.toStdString();
    }
}

TEST_F(Language, EveryMenuKeepsItsAcceleratorsApart) {
    for (const char* locale : {"de_DE", "es_ES", "C"}) {
        SCOPED_TRACE(locale);
        i18n::installTranslations(QLocale(QString::fromLatin1(locale)));
        const explorer::ExplorerWindow window;
        QList<QList<QAction*>> groups{window.menuBar()->actions()};
        for (const QAction* menu : window.menuBar()->actions())
            groups.append(menu->menu()->actions());
        for (const QList<QAction*>& group : groups) {
            QStringList keys;
            for (const QAction* action : group) {
                if (action->isSeparator())
                    continue;
                const QKeySequence key = QKeySequence::mnemonic(action->text());
                EXPECT_FALSE(key.isEmpty()) << action->text().toStdString();
                if (!key.isEmpty()) {
                    EXPECT_FALSE(keys.contains(key.toString())) << action->text().toStdString();
                    keys.append(key.toString());
                }
            }
        }
    }
}

// The names come from tables (the map's names, the time scale, the explorer's presets) while
// their translations are listed apart for the translation tools: each language must know every
// name the tables hold, or the map would letter it in English.
TEST(Translations, EveryNameOfTheMapAndTheTimeScaleIsTranslated) {
    for (const char* language : {"de", "es"}) {
        SCOPED_TRACE(language);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QLocale(QString::fromLatin1(language)),
                                    QStringLiteral("pangeo"), QStringLiteral("_"),
                                    QStringLiteral(":/i18n")));
        for (const map::PlaceName& name : map::placeNames())
            EXPECT_FALSE(translator.translate("MapNames", name.text.c_str()).isEmpty())
                << name.text;
        for (const auto spans : {map::periods(), map::eras()})
            for (const map::TimeSpan& span : spans)
                EXPECT_FALSE(translator.translate("GeologicTime", span.name).isEmpty())
                    << span.name;
        for (const explorer::Preset& preset : explorer::presets())
            EXPECT_FALSE(translator.translate("GeologicTime", preset.name).isEmpty())
                << preset.name;
    }
}

} // namespace
