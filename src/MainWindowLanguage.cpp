#include "MainWindowLanguage.h"

#include "Unit1.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QResource>

#include <string>
#include <utility>
#include <vector>

namespace {

// The words of the window, as stored with its form.
constexpr const char* kContext = "MainWindow";

std::string translated(const char* text) {
    return QCoreApplication::translate(kContext, text).toStdString();
}

// The lettering the era pictures carry, as tools/mapgen/data/eras.json gives it: the generator
// reads their translations from translations/*.ts (context "EraPictures") to draw each language's
// pictures. The program itself never shows these texts.
[[maybe_unused]] constexpr const char* kPictureLettering[] = {
    QT_TRANSLATE_NOOP("EraPictures", "PRESENT DAY"),
    QT_TRANSLATE_NOOP("EraPictures", "CRETACEOUS"),
    QT_TRANSLATE_NOOP("EraPictures", "65 million years ago"),
    QT_TRANSLATE_NOOP("EraPictures", "JURASSIC"),
    QT_TRANSLATE_NOOP("EraPictures", "135 million years ago"),
    QT_TRANSLATE_NOOP("EraPictures", "TRIASSIC"),
    QT_TRANSLATE_NOOP("EraPictures", "200 million years ago"),
    QT_TRANSLATE_NOOP("EraPictures", "PERMIAN"),
    QT_TRANSLATE_NOOP("EraPictures", "225 million years ago"),
    QT_TRANSLATE_NOOP("EraPictures", "NORTH\nAMERICA"),
    QT_TRANSLATE_NOOP("EraPictures", "SOUTH\nAMERICA"),
    QT_TRANSLATE_NOOP("EraPictures", "AFRICA"),
    QT_TRANSLATE_NOOP("EraPictures", "ASIA"),
    QT_TRANSLATE_NOOP("EraPictures", "INDIA"),
    QT_TRANSLATE_NOOP("EraPictures", "AUSTRALIA"),
    QT_TRANSLATE_NOOP("EraPictures", "ANTARCTICA"),
    QT_TRANSLATE_NOOP("EraPictures", "LAURASIA"),
    QT_TRANSLATE_NOOP("EraPictures", "GONDWANALAND"),
    QT_TRANSLATE_NOOP("EraPictures", "TETHYS\nSEA"),
    QT_TRANSLATE_NOOP("EraPictures", "PANGAEA"),
    QT_TRANSLATE_NOOP("EraPictures", "Equator"),
};

struct PictureWords {
    vcl::TImage* TForm1::*image;
    const char* file;
    const char* name;
    const char* description;
};

// The era pictures' descriptions, as the stored form gives them in English.
const PictureWords kPictures[] = {
    {&TForm1::ImagePermian, "permian",
     QT_TRANSLATE_NOOP("MainWindow", "Permian, 225 million years ago"),
     QT_TRANSLATE_NOOP("MainWindow",
                       "World map of the continents in the Permian, when all land formed Pangaea")},
    {&TForm1::ImageTriassic, "triassic",
     QT_TRANSLATE_NOOP("MainWindow", "Triassic, 200 million years ago"),
     QT_TRANSLATE_NOOP("MainWindow", "World map of the continents in the Triassic, with Laurasia "
                                     "in the north and Gondwanaland in the south")},
    {&TForm1::ImageJurassic, "jurassic",
     QT_TRANSLATE_NOOP("MainWindow", "Jurassic, 135 million years ago"),
     QT_TRANSLATE_NOOP("MainWindow", "World map of the continents in the Jurassic")},
    {&TForm1::ImageCretaceous, "cretaceous",
     QT_TRANSLATE_NOOP("MainWindow", "Cretaceous, 65 million years ago"),
     QT_TRANSLATE_NOOP("MainWindow", "World map of the continents in the Cretaceous")},
    {&TForm1::ImagePresent, "present", QT_TRANSLATE_NOOP("MainWindow", "Present day"),
     QT_TRANSLATE_NOOP("MainWindow", "World map of the continents today")},
};

// A stored picture block in the program's resources, or nothing.
std::vector<std::uint8_t> resourceBytes(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid())
        return {};
    const QByteArray bytes = resource.uncompressedData();
    return {bytes.begin(), bytes.end()};
}

} // namespace

QString translatedPicturePath(const QString& language, const QString& picture) {
    return QStringLiteral(":/pictures/%1/%2").arg(language, picture);
}

bool translateMainWindow(TForm1& form, const QString& language) {
    // Only a language whose pictures travel with the program: the window is never half English.
    if (language.isEmpty() || !QResource(translatedPicturePath(language, "present.pic")).isValid())
        return false;

    // The buttons say what the explorer's buttons and tooltips call the same maps.
    const std::pair<vcl::TButton * TForm1::*, const char*> buttons[] = {
        {&TForm1::ButtonPresent, QT_TRANSLATE_NOOP("MainWindow", "Present")},
        {&TForm1::ButtonCretaceous, QT_TRANSLATE_NOOP("MainWindow", "Cretaceous")},
        {&TForm1::ButtonJurassic, QT_TRANSLATE_NOOP("MainWindow", "Jurassic")},
        {&TForm1::ButtonTriassic, QT_TRANSLATE_NOOP("MainWindow", "Triassic")},
        {&TForm1::ButtonPermian, QT_TRANSLATE_NOOP("MainWindow", "Permian")},
        {&TForm1::ButtonSlideShow, QT_TRANSLATE_NOOP("MainWindow", "Slide Show")},
    };
    for (const auto& [button, caption] : buttons)
        (form.*button)->SetCaption(translated(caption));
    form.kcURLLabel1->SetCaption(
        translated(QT_TRANSLATE_NOOP("MainWindow", "USGS Plate Tectonics")));
    form.kcURLLabel1->SetAccessibleDescription(translated(QT_TRANSLATE_NOOP(
        "MainWindow", "Opens the US Geological Survey page on the history of plate tectonics")));

    // The double-size pictures are read only where a screen shows them, as the stored ones are.
    const bool sharpScreen = QGuiApplication::instance() && qGuiApp->devicePixelRatio() >= 2.0;
    for (const PictureWords& words : kPictures) {
        vcl::TImage* image = form.*words.image;
        image->SetAccessibleName(translated(words.name));
        image->SetAccessibleDescription(translated(words.description));
        const QString file = QString::fromLatin1(words.file);
        const std::vector<std::uint8_t> block =
            resourceBytes(translatedPicturePath(language, file + ".pic"));
        const std::vector<std::uint8_t> sharp =
            sharpScreen ? resourceBytes(translatedPicturePath(language, file + "@2x.pic"))
                        : std::vector<std::uint8_t>{};
        if (!block.empty())
            image->Picture()->ReadData(block, sharp);
    }
    return true;
}
