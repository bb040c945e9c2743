// The tests of drawing on a screen of two device pixels per pixel: offscreen,
// with Qt scaling everything by two, unless the environment says otherwise.
#include "Unit1.h"

#include <gtest/gtest.h>

#include <QtGlobal>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    ::testing::InitGoogleTest(&argc, argv);
    vcl::TApplication application(argc, argv);
    RegisterUnit1Classes();
    vcl::Application->Initialize();
    return RUN_ALL_TESTS();
}
