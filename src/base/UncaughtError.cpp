#include "base/UncaughtError.h"

#include "base/MessageProvider.h"

#include <QApplication>
#include <stdexcept>

namespace UncaughtError {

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

void handle(const std::exception_ptr& error) {
    const QString text = describe(error);
    if (logger()) logger()(text);
    showMessage(QApplication::activeWindow(), MessageKind::Error, text);
}

void setLogger(std::function<void(const QString&)> f) { logger() = std::move(f); }

} // namespace UncaughtError
