// The layer's tests run offscreen, on one application object, with only the
// layer's own classes registered and only the tests' own forms and pictures.
#include "vcl/ExtCtrls.h"
#include "vcl/FormReader.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <QtGlobal>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    vcl::TApplication application(argc, argv);
    vcl::RegisterClass<vcl::TButton>("TButton");
    vcl::RegisterClass<vcl::TImage>("TImage");
    vcl::RegisterClass<vcl::TLabel>("TLabel");
    vcl::RegisterClass<vcl::TPanel>("TPanel");
    vcl::RegisterClass<vcl::TTimer>("TTimer");
    vcl::Application->Initialize();
    return RUN_ALL_TESTS();
}
