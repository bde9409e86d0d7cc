#pragma once
// What becomes of a failure that reached the top of an event handler: it is logged (when a logger
// is set, as the action log does) and shown as the standard error box. The application object
// sends every uncaught exception here; code that catches one itself but wants the same treatment
// sends it here too. Kept below the controls so that they can use it.

#include <QString>
#include <exception>
#include <functional>

namespace UncaughtError {

void handle(const std::exception_ptr& error);

// Hook run for every such failure, before the box.
void setLogger(std::function<void(const QString&)> logger);

} // namespace UncaughtError
