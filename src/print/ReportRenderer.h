#pragma once
// Pages of primitives drawn on a paint device: a QPdfWriter, a QPrinter, an image.

#include "print/ReportLayout.h"

class QPagedPaintDevice;
class QPainter;

namespace Report {

// Draws one page with the painter, whose device is `dotsPerMm` device pixels to the millimetre
// and whose origin is the paper's top-left corner.
void drawPage(QPainter& painter, const Page& page, double dotsPerMm);

// Draws pages first..last (1-based, inclusive; 0 for both: every page) on a paged device set to A4
// portrait with no margins, one page after another. False when the device cannot be painted on.
bool renderPages(QPagedPaintDevice& device, const QList<Page>& pages, int first = 0, int last = 0);

// Writes the pages to a PDF file (faces embedded, text extractable). False with `error` set when
// the file cannot be written; no file is left behind then.
bool writePdf(const QList<Page>& pages, const QString& path, QString* error = nullptr, const QString& title = {});

} // namespace Report
