#pragma once
// Where a printout goes once a print command has built it: on screen in the preview, unless a
// test installed its own provider to look at the printout instead.

#include "print/ReportLayout.h"

#include <QString>
#include <memory>

class QWidget;

class PreviewProvider {
public:
    virtual ~PreviewProvider() = default;
    // Shows the printout and returns at once, with the window that shows it (null when none
    // stays open). The window is not modal and deletes itself when it is closed.
    virtual QWidget* show(const Report::Printout& printout, const QString& title, QWidget* parent) = 0;

    // The provider in use; the report preview unless a test installed its own.
    static PreviewProvider& current();
    // Takes over `provider`; null restores the default. Returns the one it replaced.
    static std::unique_ptr<PreviewProvider> install(std::unique_ptr<PreviewProvider> provider);
};
