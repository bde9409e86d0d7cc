#pragma once
// A written PDF read back the way a reader of the printout sees it: the words of every page with
// their boxes, in millimetres from the paper's top-left corner.

#include <QList>
#include <QRectF>
#include <QString>

struct PdfWord {
    QString text;
    QRectF box; // mm
};

struct PdfPage {
    double width = 0; // mm
    double height = 0;
    QList<PdfWord> words;
    QString text() const; // the words joined by blanks, in reading order
    // The first word containing `text`; null when none does.
    const PdfWord* find(const QString& text) const;
};

// The pages of the PDF file; empty when it cannot be read.
QList<PdfPage> readPdf(const QString& path);
// The fonts the PDF uses and whether each is embedded.
QList<std::pair<QString, bool>> pdfFonts(const QString& path);
