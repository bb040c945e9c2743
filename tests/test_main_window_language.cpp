// The main window in German and Spanish: its buttons, its link and its pictures in the language,
// and the window exactly as stored in English and the C locale.
#include "MainWindowLanguage.h"
#include "Unit1.h"
#include "explorer/ExplorerWindow.h"
#include "i18n/Translations.h"
#include "map/GeologicTime.h"

#include "support/MainWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLocale>
#include <QPushButton>
#include <QResource>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

using namespace vcl;

namespace {

struct Language {
    QLocale::Language language;
    const char* code;
    std::array<const char*, 6> buttons; // Present to Permian, then Slide Show
    const char* link;
};

const Language kLanguages[] = {
    {QLocale::German,
     "de",
     {"Heute", "Kreide", "Jura", "Trias", "Perm", "Diashow"},
     "USGS: Plattentektonik"},
    {QLocale::Spanish,
     "es",
     {"Actualidad", "Cretácico", "Jurásico", "Triásico", "Pérmico", "Diapositivas"},
     "USGS: tectónica de placas"},
};

const std::array<const char*, 6> kStoredButtons = {"Present",  "Cretaceous", "Jurassic",
                                                   "Triassic", "Permian",    "Slide Show"};

std::vector<TButton*> Buttons() {
    return {Form1->ButtonPresent,  Form1->ButtonCretaceous, Form1->ButtonJurassic,
            Form1->ButtonTriassic, Form1->ButtonPermian,    Form1->ButtonSlideShow};
}

// The era pictures in the order of the stored form's files.
std::vector<std::pair<TImage*, const char*>> Pictures() {
    return {{Form1->ImagePresent, "present"},
            {Form1->ImageCretaceous, "cretaceous"},
            {Form1->ImageJurassic, "jurassic"},
            {Form1->ImageTriassic, "triassic"},
            {Form1->ImagePermian, "permian"}};
}

// A picture as the program reads a stored block of its resources.
QImage PictureAt(const QString& path) {
    const QResource resource(path);
    EXPECT_TRUE(resource.isValid()) << path.toStdString();
    const QByteArray bytes = resource.uncompressedData();
    TPicture picture;
    picture.ReadData(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                               std::size_t(bytes.size())));
    return picture.Bitmap() ? picture.Bitmap()->Image() : QImage();
}

std::vector<QRgb> Colours(const QImage& image) {
    std::vector<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QRgb c = image.pixel(x, y) & 0xffffff;
                std::find(colours.begin(), colours.end(), c) == colours.end())
                colours.push_back(c);
    std::sort(colours.begin(), colours.end());
    return colours;
}

class MainWindowLanguage : public testsupport::MainWindowTest {
protected:
    void TearDown() override {
        i18n::installTranslations(QLocale::c());
        MainWindowTest::TearDown();
    }
};

TEST_F(MainWindowLanguage, GermanAndSpanishGiveTheWindowItsWordsAndPictures) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.code);
        testsupport::ResetMainWindowState();
        ASSERT_EQ(i18n::installTranslations(QLocale(l.language)), QString(l.code));
        Application->CreateForm(Form1);
        ASSERT_TRUE(translateMainWindow(*Form1, i18n::installedLanguage()));

        const std::vector<TButton*> buttons = Buttons();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->Caption(), l.buttons[i]);
            // Each caption fits its button, as the stored ones do.
            const auto* peer = static_cast<QPushButton*>(buttons[i]->Peer());
            EXPECT_LE(QFontMetrics(peer->font()).horizontalAdvance(peer->text()) + 8,
                      buttons[i]->Width())
                << l.buttons[i];
        }
        EXPECT_EQ(Form1->kcURLLabel1->Caption(), l.link);
        // The link sizes itself to its caption and stays clear of the panel beside it.
        EXPECT_LE(Form1->kcURLLabel1->Left() + Form1->kcURLLabel1->Width(), Form1->Panel1->Left());
        // The window keeps its stored title.
        EXPECT_EQ(Form1->Caption(), " Pangeo");

        // Each map is the language's picture: the same size and colours as the stored one, and
        // lettered otherwise.
        for (const auto& [image, file] : Pictures()) {
            SCOPED_TRACE(file);
            const QImage stored = PictureAt(QStringLiteral(":/pictures/%1.pic").arg(file));
            const QImage shown = image->Picture()->Bitmap()->Image();
            EXPECT_EQ(shown.size(), stored.size());
            EXPECT_EQ(image->Width(), 309);
            EXPECT_EQ(image->Height(), 250);
            EXPECT_EQ(image->Picture()->Bitmap()->TransparentColor(),
                      image->Picture()->Bitmap()->Pixel(0, 249));
            EXPECT_NE(shown, stored);
            // Its double-size version goes along, for screens of two device pixels per pixel.
            EXPECT_EQ(
                PictureAt(translatedPicturePath(l.code, QStringLiteral("%1@2x.pic").arg(file)))
                    .size(),
                2 * stored.size());
            for (const QRgb c : Colours(shown)) {
                const std::vector<QRgb> palette = Colours(stored);
                EXPECT_TRUE(std::binary_search(palette.begin(), palette.end(), c)) << std::hex << c;
            }
        }
        EXPECT_EQ(Form1->ImagePermian->AccessibleName(),
                  QCoreApplication::translate("MainWindow", "Permian, 225 million years ago")
                      .toStdString());
        EXPECT_NE(Form1->ImagePermian->AccessibleName(), "Permian, 225 million years ago");

        // The explorer's buttons and tooltips name the main window's maps with the same words.
        for (std::size_t i = 0; i < explorer::presets().size(); ++i)
            EXPECT_EQ(map::timeScaleName(explorer::presets()[i].name).toStdString(), l.buttons[i]);
    }
}

TEST_F(MainWindowLanguage, EnglishTheCLocaleAndOtherLanguagesKeepTheStoredForm) {
    for (const QLocale& locale :
         {QLocale::c(), QLocale(QLocale::English), QLocale(QLocale::French)}) {
        SCOPED_TRACE(locale.name().toStdString());
        testsupport::ResetMainWindowState();
        i18n::installTranslations(locale);
        Application->CreateForm(Form1);
        EXPECT_FALSE(translateMainWindow(*Form1, i18n::installedLanguage()));
        const std::vector<TButton*> buttons = Buttons();
        for (std::size_t i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(buttons[i]->Caption(), kStoredButtons[i]);
        EXPECT_EQ(Form1->kcURLLabel1->Caption(), "USGS Plate Tectonics");
        for (const auto& [image, file] : Pictures())
            EXPECT_EQ(image->Picture()->Bitmap()->Image(),
                      PictureAt(QStringLiteral(":/pictures/%1.pic").arg(file)))
                << file;
        EXPECT_EQ(Form1->ImagePermian->AccessibleName(), "Permian, 225 million years ago");
    }
    // A language the program has no pictures for changes nothing either.
    EXPECT_FALSE(translateMainWindow(*Form1, "fr"));
    EXPECT_EQ(Form1->ButtonPresent->Caption(), "Present");
}

} // namespace
