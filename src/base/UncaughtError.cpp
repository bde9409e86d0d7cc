/*
 * Turns an exception into a Failure record and reports it. handle() has describe() build the
 * record, then passes it to the handler if one is set and otherwise to the standard box. The
 * terminate handler sends an exception that nothing caught down the same path before it ends the
 * process.
 */
#include "base/UncaughtError.h"

#include "base/MessageProvider.h"

#include <QApplication>
#include <QMetaObject>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace UncaughtError {

namespace {

std::function<void(const Failure&)>& handler() {
    static std::function<void(const Failure&)> f;
    return f;
}

QString typeName(const std::type_info* type) {
    if (!type) return QStringLiteral("unknown");
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free as the deleter. If demangling
    // fails, the raw name is used.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                     &std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : type->name());
}

} // namespace

Failure describe(const std::exception_ptr& error, const QObject* sender) {
    Failure failure;
    if (!sender) sender = QCoreApplication::instance();
    if (sender) {
        failure.senderClass = QString::fromLatin1(sender->metaObject()->className());
        if (!sender->objectName().isEmpty()) failure.senderName = sender->objectName();
    }
    try {
        // Rethrowing gives access to the exception's type and text; the pointer must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        failure.errorClass = typeName(&typeid(e));
        failure.message = QString::fromUtf8(e.what());
    } catch (...) {
        // Reached by what does not derive from std::exception: throw 42 is reported as "int".
        failure.errorClass = typeName(abi::__cxa_current_exception_type());
        failure.message = QStringLiteral("Unknown error");
    }
    return failure;
}

void showBox(const Failure& failure, const QString& caption) {
    showMessage(QApplication::activeWindow(), MessageKind::Error, failure.message, QMessageBox::Ok, caption);
}

void handle(const std::exception_ptr& error, const QObject* sender) {
    const Failure failure = describe(error, sender);
    if (handler()) {
        try {
            handler()(failure);
        } catch (...) {
        }
        // A handler replaces the box even when it throws.
        return;
    }
    showBox(failure);
}

void setHandler(std::function<void(const Failure&)> f) { handler() = std::move(f); }

void installTerminateHandler() {
    std::set_terminate([] {
        if (std::exception_ptr error = std::current_exception()) {
            try {
                if (QCoreApplication::instance()) handle(error);
            } catch (...) {
            }
        }
        // A terminate handler must not return; _Exit ends the process without running static
        // destructors.
        std::_Exit(1);
    });
}

} // namespace UncaughtError
