// Runs every test inside one application object on the offscreen platform: no display needed.

#include "base/FileDialogProvider.h"
#include "base/Fonts.h"
#include "support/MessageRecorder.h"
#include "support/TestEnvironment.h"
#include "window/Application.h"
#include "window/ControlChannel.h"

#include <gmock/gmock.h>

namespace {

// No test may wait for a person: a dialog nobody answers is cancelled, a box nobody recorded is
// answered with its first button.
class NoFileDialogs final : public FileDialogProvider {
public:
    QString getFileName(QWidget*, const FileDialogRequest&) override { return {}; }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TestEnvironment::setUp();
    Application app(argc, argv);
    installFontSubstitutions();
    // The suite's program lives in the build's tests folder; the control module beside the programs.
    ControlChannel::setModuleFolder(QStringLiteral(KVR_BUILD_DIR "/modules"));
    FileDialogProvider::install(std::make_unique<NoFileDialogs>());
    MessageProvider::install(std::make_unique<MessageRecorder>());
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
