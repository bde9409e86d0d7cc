/*
 * Catches exceptions that escape an event handler before they unwind into Qt's event loop, passes
 * their text to the optional logger and shows it as an error message.
 */
#include "base/Application.h"

#include "base/MessageProvider.h"

#include <QApplication>
#include <stdexcept>

namespace {

std::function<void(const QString&)>& logger() {
    static std::function<void(const QString&)> f;
    return f;
}

QString describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleException(std::current_exception());
    }
    // An event whose handler threw is reported as not handled.
    return false;
}

void Application::handleException(const std::exception_ptr& error) {
    const QString text = describe(error);
    // Until a logger is installed the function is empty, and calling it would throw.
    if (logger()) logger()(text);
    showMessage(QApplication::activeWindow(), MessageKind::Error, text);
}

void Application::setExceptionLogger(std::function<void(const QString&)> f) { logger() = std::move(f); }
