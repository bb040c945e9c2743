// The program from process start to its first painted frame: the same start-up
// as the program's own entry point, with the loop ended after the first frame.
#include "first_frame.h"

#include "Unit1.h"

#include <QFont>

int main(int argc, char* argv[]) {
    vcl::TApplication application(argc, argv);
    bench::QuitAfterFirstFrame quit;
    RegisterUnit1Classes();
#ifdef PANGEO_WITHOUT_FONT_SUBSTITUTES
    // For comparison only: the start-up as it would be if the layer left the
    // stored form's font names for Qt to resolve on its own.
    vcl::Application->Initialize();
    QFont::removeSubstitutions(QStringLiteral("MS Sans Serif"));
    QFont::removeSubstitutions(QStringLiteral("Arial"));
    vcl::Application->CreateForm(Form1);
    vcl::Application->Run();
    return 0;
#else
    return StartUp();
#endif
}
