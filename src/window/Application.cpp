#include "window/Application.h"

#include "base/MessageProvider.h"
#include "base/UncaughtError.h"
#include "controls/FieldRowStyle.h"
#include "controls/TStyleSet.h"
#include "controls/TextContrast.h"

#include <QApplication>
#include <QPalette>
#include <QToolTip>

namespace {
int* s_argc = nullptr;
char** s_argv = nullptr;
} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    s_argc = &argc;
    s_argv = argv;
    UncaughtError::installTerminateHandler();
    // A disabled field keeps the colour of its role (a greyed certificate prefix on aqua, say);
    // the platform's pale grey text would all but vanish on it.
    TStyleSet scheme;
    scheme.applySuiteScheme();
    QList<QColor> roleColours;
    for (TControlType role : TStyleSet::publishedOrder())
        roleColours << scheme.entry(role).Color();
    QPalette readable = palette();
    TextContrast::makeDisabledTextReadable(readable, roleColours);
    setPalette(readable);
    // Fields keep the row height the window's rows are laid out for.
    setStyle(new FieldRowStyle);
    // A tooltip holds the whole of a cut name or cell: it reads as large as the form.
    QToolTip::setFont(messageFace());
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleException(std::current_exception(), receiver);
    }
    return false;
}

void Application::handleException(const std::exception_ptr& error, const QObject* sender) {
    UncaughtError::handle(error, sender);
}

void Application::setExceptionHandler(std::function<void(const UncaughtError::Failure&)> f) {
    UncaughtError::setHandler(std::move(f));
}

char** Application::processArgv() { return s_argv; }

int Application::processArgc() { return s_argc ? *s_argc : 0; }
