// Takes the README's pictures from the real program, offscreen: the whole
// window showing the Permian map, and the map area at each step of the slide
// show, driven by the window's own handlers; then the explorer at the Permian, maximised, and
// in deep time: Merdith et al. (2021) at 700 Ma with Scotese (2016) outlined over it.
//   screenshots OUTDIR     writes OUTDIR/screenshot.png, OUTDIR/slide-1.png .. slide-5.png,
//                          OUTDIR/explorer.png, OUTDIR/explorer-maximised.png and
//                          OUTDIR/deep-time.png
#include "Unit1.h"
#include "drift/qt/catalogue.h"
#include "explorer/ExplorerWindow.h"
#include "explorer/PlacesPanel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <cstdio>
#include <utility>

namespace {

bool Save(const QImage& Image, const QString& Path) {
    if (Image.save(Path, "PNG"))
        return true;
    std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(Path));
    return false;
}

// Pins places as a user does, typed into the search box and chosen from the results, with the
// tracks of some shown; the last pin is left selected.
bool pinPlaces(explorer::ExplorerWindow& window) {
    const std::pair<const char*, bool> places[] = {
        {"London", true}, {"New York", true}, {"Cape Town", false}, {"Sydney", true}};
    explorer::PlacesPanel* panel = window.placesPanel();
    for (const auto& [name, track] : places) {
        panel->searchBox()->setText(QString::fromUtf8(name));
        if (!panel->pinResult(0))
            return false;
        panel->pinList()->setCurrentRow(panel->pinList()->count() - 1);
        if (track)
            panel->trackBox()->setChecked(true);
    }
    panel->searchBox()->clear();
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vcl::TApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshots OUTDIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "screenshots: cannot make %s\n", argv[1]);
        return 1;
    }
    RegisterUnit1Classes();
    vcl::Application->Initialize();
    vcl::Application->CreateForm(Form1);
    Form1->Show();

    Form1->ButtonPermian->Click();
    if (!Save(Form1->Peer()->grab().toImage(), out + "/screenshot.png"))
        return 1;

    // The map area, with the window's grey round the map as on screen.
    const vcl::TRect area = Form1->ImagePresent->BoundsRect();
    const QRect map(area.Left, area.Top, area.Width(), area.Height());
    Form1->ButtonSlideShow->Click();
    for (int slide = 1; slide <= 5; ++slide) {
        if (slide > 1)
            Form1->Timer1Timer(Form1->Timer1);
        const QImage frame = Form1->Peer()->grab(map).toImage();
        if (!Save(frame, out + QStringLiteral("/slide-%1.png").arg(slide)))
            return 1;
    }
    Form1->ButtonSlideShow->Click();
    delete Form1;
    Form1 = nullptr;

    explorer::ExplorerWindow explorer;
    explorer.resize(900, 700);
    explorer.playback().setAge(225);
    if (!pinPlaces(explorer))
        return 1;
    explorer.show();
    QCoreApplication::processEvents();
    if (!Save(explorer.grab().toImage(), out + "/explorer.png"))
        return 1;

    // Maximised on a 1920 x 1080 screen, as on a projector: the window less a title bar.
    explorer::ExplorerWindow big;
    big.resize(1920, 1050);
    big.playback().setAge(225);
    if (!pinPlaces(big))
        return 1;
    big.show();
    QCoreApplication::processEvents();
    if (!Save(big.grab().toImage(), out + "/explorer-maximised.png"))
        return 1;

    const drift::ModelInfo* merdith = drift::Catalogue::find(u"merdith2021");
    const drift::ModelInfo* paleomap = drift::Catalogue::find(u"paleomap");
    if (!merdith || !paleomap)
        return 1;
    explorer::ExplorerWindow deep(*merdith);
    deep.resize(900, 760);
    deep.playback().setAge(700);
    deep.setCompareModel(paleomap);
    deep.show();
    QCoreApplication::processEvents();
    if (!Save(deep.grab().toImage(), out + "/deep-time.png"))
        return 1;
    return 0;
}
