#include "base/FontConfigPreload.h"

#include <QByteArray>
#include <QtGlobal>

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace {

// fontconfig reads the environment all the while it reads its files, and the one thing that
// writes the environment while the application object starts is the platform taking the
// desktop's start-up notice out of it (X11: DESKTOP_STARTUP_ID; Wayland: XDG_ACTIVATION_TOKEN).
// Taking a variable out moves every later one a place down, and a reader passing by at that
// moment could miss one of them (HOME, XDG_CONFIG_HOME, FONTCONFIG_FILE…). Put last while no
// other thread runs, a notice leaves nothing behind it to move: taking it out then only ends the
// list one place sooner, and the values themselves are never freed.
void putStartupNoticesLast() {
    for (const char* name : {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"}) {
        if (!qEnvironmentVariableIsSet(name)) continue;
        const QByteArray value = qgetenv(name);
        qunsetenv(name);
        qputenv(name, value);
    }
}

} // namespace

FontConfigPreload::FontConfigPreload() {
    putStartupNoticesLast();
    try {
        // What FcInit loads becomes the process's configuration, which Qt's font database then
        // finds already there.
        m_reader = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: Qt reads the configuration itself when the first text needs it.
    }
}

FontConfigPreload::~FontConfigPreload() { finish(); }

void FontConfigPreload::finish() {
    if (m_reader.joinable()) m_reader.join();
}
