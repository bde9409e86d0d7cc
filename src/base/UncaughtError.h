#pragma once
// What becomes of a failure that reached the top of an event handler. By default it is shown as
// the standard error box; a program started by the launcher installs a handler that logs it
// first. The application object sends every uncaught exception here with the object whose event
// raised it; code that catches one itself but wants the same treatment sends it here too. Kept
// below the controls so that they can use it.

#include <QString>
#include <exception>
#include <functional>
#include <optional>

class QObject;

namespace UncaughtError {

// A failure as the error log names it.
struct Failure {
    QString senderClass;               // class of the object that raised it
    std::optional<QString> senderName; // its object name, for a named object only
    QString errorClass;                // the exception's class, as the source spells it
    QString message;
};

// `sender` is the object whose event raised the failure; without one the application object
// stands in, as the event loop that caught it belongs to it.
Failure describe(const std::exception_ptr& error, const QObject* sender = nullptr);

void handle(const std::exception_ptr& error, const QObject* sender = nullptr);

// The standard error box of a failure; the caption empty gives the standard "Error".
void showBox(const Failure& failure, const QString& caption = {});

// Replaces the standard box for the rest of the program (null restores it). A failure inside the
// handler is dropped.
void setHandler(std::function<void(const Failure&)> handler);

// An exception that leaves main (a window whose creation failed before the event loop ran) is
// shown as the standard box, after which the program ends with status 1.
void installTerminateHandler();

} // namespace UncaughtError
