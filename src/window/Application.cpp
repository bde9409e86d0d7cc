#include "window/Application.h"

#include "base/MessageProvider.h"
#include "base/UncaughtError.h"
#include "controls/TStyleSet.h"
#include "controls/TextContrast.h"

#include <QApplication>
#include <QPalette>
#include <QToolTip>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // A disabled field keeps the colour of its role (a greyed certificate prefix on aqua, say);
    // the platform's pale grey text would all but vanish on it.
    TStyleSet scheme;
    scheme.applySuiteScheme();
    QList<QColor> roleColours;
    for (TControlType role : {ctNone, ctDisplay, ctMustKeyin, ctCode, ctIgnore, ctInQuery})
        roleColours << scheme.entry(role).Color();
    QPalette readable = palette();
    TextContrast::makeDisabledTextReadable(readable, roleColours);
    setPalette(readable);
    // A tooltip holds the whole of a cut name or cell: it reads as large as the form.
    QToolTip::setFont(messageFace());
}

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
