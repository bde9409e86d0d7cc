#pragma once

#include <thread>

// Reads the machine's font configuration on a thread of its own while the application object
// starts. The first text the window measures needs it, and reading it (some sixty configuration
// files and the font caches) takes about a tenth of the time to the first picture, while the
// application object spends three times as long loading plugins and talking to the display: side
// by side, the reading costs the start next to nothing. Make one just before the application
// object and call finish() as soon as that is made, before any text is measured.
class FontConfigPreload {
public:
    FontConfigPreload();
    ~FontConfigPreload();
    FontConfigPreload(const FontConfigPreload&) = delete;
    FontConfigPreload& operator=(const FontConfigPreload&) = delete;

    // Waits until the configuration is read.
    void finish();

private:
    std::thread m_reader;
};
