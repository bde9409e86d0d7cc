#include "app/DesktopStart.h"
#include "app/Recovery.h"
#include "app/TfmBase1.h"
#include "apply/ProgramVariant.h"
#include "window/Application.h"
#include "base/FontConfigPreload.h"
#include "base/Fonts.h"
#include "base/Platform.h"
#include "files/TechnicalDocument.h"

int main(int argc, char** argv) {
    FontConfigPreload fontConfig;
    Application app(argc, argv);
    fontConfig.finish();
    installFontSubstitutions();
    const QString startedAs = Platform::startedFileName();
    // The desktop finds the entry, and so the icon, of the variant that runs.
    QGuiApplication::setDesktopFileName(DesktopStart::desktopName(Program::variantFromFileName(startedAs)));

    const DesktopStart::Start start = DesktopStart::split(app.arguments());
    // Installed, the program's folder belongs to the system and no user can write there; the
    // technical document goes to the folder of the application files instead.
    if (DesktopStart::runsInstalled(Platform::executableDirectory()))
        TechnicalDocument::setTargetFolder(Platform::dataDirectory());

    // The first tab shows as soon as it is built; the other tabs follow right after.
    TfmBase1 window(startedAs, start.launchArguments, nullptr, TfmBase1::Build::FirstTabFirst);
    Recovery recovery(window);
    // Once the start sequence is over and the whole window is up: the offer to restore unsaved
    // work of a run that stopped, else the file the desktop named.
    DesktopStart::whenComplete(window, [&] {
        if (!recovery.start() && !start.file.isEmpty()) DesktopStart::openFile(window, start.file);
    });
    window.show();
    const int status = app.exec();
    recovery.endCleanly();
    return status;
}
