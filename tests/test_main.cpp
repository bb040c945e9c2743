// Every test binary runs offscreen, on one application object.
#include "Unit1.h"

#include "support/IsolatedSettings.h"

#include <gtest/gtest.h>

#include <QtGlobal>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Never the user's own settings, read or written.
    testsupport::isolateSettings();
    vcl::TApplication application(argc, argv);
    RegisterUnit1Classes();
    vcl::Application->Initialize();
    return RUN_ALL_TESTS();
}
