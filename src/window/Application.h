#pragma once
// The application object. Library and platform failures travel as exceptions; this is the one
// place that catches them, so that no exception leaves a Qt event handler and ends the program.

#include "base/UncaughtError.h"

#include <QApplication>
#include <exception>
#include <functional>

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows an exception that reached the top as the standard error box, or hands it to the
    // handler set below. Also usable by code that catches an exception itself but wants the
    // standard treatment. `sender` is the object whose event raised it, when known.
    static void handleException(const std::exception_ptr& error, const QObject* sender = nullptr);

    // Takes over every exception that reaches the top (the launcher link logs it, then shows the
    // box); null restores the standard box.
    static void setExceptionHandler(std::function<void(const UncaughtError::Failure&)> handler);

    // The process's own argument memory, as main received it (Qt's own options already taken
    // out). What is written there is what other users see of the command line.
    static char** processArgv();
    static int processArgc();
};
