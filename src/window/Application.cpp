#include "window/Application.h"

#include "base/UncaughtError.h"

#include <QApplication>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleException(std::current_exception());
    }
    return false;
}

void Application::handleException(const std::exception_ptr& error) { UncaughtError::handle(error); }

void Application::setExceptionLogger(std::function<void(const QString&)> f) { UncaughtError::setLogger(std::move(f)); }
