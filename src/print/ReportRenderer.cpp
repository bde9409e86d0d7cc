#include "print/ReportRenderer.h"

namespace Report {

void drawPage(QPainter&, const Page&, double) {}
bool renderPages(QPagedPaintDevice&, const QList<Page>&, int, int) { return false; }
bool writePdf(const QList<Page>&, const QString&, QString*, const QString&) { return false; }

} // namespace Report
