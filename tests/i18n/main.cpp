// The translations' tests run offscreen on an application of their own, in English until a test
// installs a language.
#include "../support/IsolatedSettings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Never the user's own settings, read or written.
    testsupport::isolateSettings();
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
