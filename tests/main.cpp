// Runs every test inside one application object on the offscreen platform: no display needed.

#include "base/Application.h"
#include "base/Fonts.h"
#include "support/TestEnvironment.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TestEnvironment::setUp();
    Application app(argc, argv);
    installFontSubstitutions();
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
