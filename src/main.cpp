#include "Unit1.h"

// Arguments are ignored; the exit code is always 0.
int main(int argc, char* argv[]) {
    vcl::TApplication application(argc, argv);
    application.SetDesktopFileName(PANGEO_APP_ID);
    RegisterUnit1Classes();
    return StartUp();
}
