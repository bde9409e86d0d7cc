#pragma once
// The application object. Library and platform failures travel as exceptions; this is the one
// place that catches them, so that no exception leaves a Qt event handler and ends the program.

#include <QApplication>
#include <exception>
#include <functional>

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows an exception that reached the top as the standard error box. Also usable by code that
    // catches an exception itself but wants the standard treatment.
    static void handleException(const std::exception_ptr& error);

    // Hook run for every exception that reaches the top, before the box (the action log adds one).
    static void setExceptionLogger(std::function<void(const QString&)> logger);
};
