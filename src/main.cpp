#include "CommandLine.h"
#include "Unit1.h"

#include <cstdio>

// The program's own options are read here; every other argument is ignored
// with a line on standard error. Qt is handed the program's name alone, so
// that none of its own options changes the program. The exit code is 0.
int main(int argc, char* argv[]) {
    const std::string name = programName(argc > 0 ? argv[0] : nullptr);
    const CommandLine commandLine = parseCommandLine(argc, argv, programOptions());
    for (const std::string& warning : commandLine.warnings)
        std::fprintf(stderr, "%s: %s\n", name.c_str(), warning.c_str());

    // Qt keeps both for the application's lifetime.
    static char fallbackName[] = "pangeo";
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    vcl::TApplication application(qtArgc, qtArgv);
    application.SetDesktopFileName(PANGEO_APP_ID);
    RegisterUnit1Classes();
    return StartUp();
}
