#pragma once
// For the start-up benchmark, which starts the program as a user would and needs to know when its
// window is up. With the environment variable KVR_STARTUP_PROBE set, the first paint of the
// watched window prints "shown <nanoseconds of the monotonic clock>" on standard output and ends
// the program in the ordinary way. Without it, nothing happens.
//
// Depends on Qt alone, so that the benchmark's minimal window program uses the very same probe.

class QWidget;

namespace StartupProbe {

void watch(QWidget* window);

} // namespace StartupProbe
