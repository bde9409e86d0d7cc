#pragma once
// The print preview: the pages of a printout on screen, zoomable, printed through the print
// dialog (printer, copies, page range) or saved as PDF ("存成 PDF…").

#include "print/ReportLayout.h"

#include <QList>
#include <QString>

class QWidget;

namespace Report {

// Opens a preview window over the pages and returns at once; the window is not modal and deletes
// itself when closed. The print dialog it offers starts at A4 portrait, one copy, all pages, no
// duplex. With no pages it shows an empty preview with nothing to print.
QWidget* showPreview(const QList<Page>& pages, const QString& title, QWidget* parent = nullptr);

} // namespace Report
