#pragma once
// Forms and their contents laid out into pages of positioned primitives. Pure: no painter and no
// widget; text is measured with the face's metrics at the PDF writer's resolution, so what the
// layout decides is what any paint device draws.
//
// Every coordinate of a page is in millimetres from the top-left corner of the paper (the 10 mm
// margins included); sizes are in points.

#include "print/ReportForm.h"

#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>

namespace Report {

struct TextRun {
    QString text;   // one line: a run never holds a line break
    QString family; // the face it prints in
    double size = 11;
    QRectF box;        // the line box: top-left at the text's position, as wide as the text
    double ascent = 0; // from the top of the line box down to the baseline
    QRectF clip;       // null: not clipped; else nothing outside it prints
    double scaleX = 1; // below 1: the line is set narrower, to box.width(), from box.left()
};

struct LineRun {
    QLineF line;
    double width = 0.2;
};

struct RectRun {
    QRectF rect;
    double width = 0.2;
};

struct Page {
    QString form; // the form the page comes from
    QList<TextRun> texts;
    QList<LineRun> lines;
    QList<RectRun> rects;
};

// One form of a printout with what its slots hold for it.
struct PrintoutForm {
    const FormDescription* form = nullptr;
    FormContent content;
};
using Printout = QList<PrintoutForm>;

// The face "標楷體" stands for on this machine.
QString kaiFamily();
// The face of texts in Latin letters alone (the English lines, numbers, e-mail addresses): a
// Times-metric serif, whose narrow proportional letters let the long English lines fit the widths
// the forms give them.
QString latinFamily();
// The face a text prints in: latinFamily() when it holds Latin letters, digits and punctuation
// only, kaiFamily() as soon as it holds anything else.
QString familyFor(const QString& text);

// Text metrics in millimetres for a face and size.
double textWidth(const QString& text, double size, const QString& family = kaiFamily());
double lineHeight(double size, const QString& family = kaiFamily());

// The pages of one form: one for a single-page form, as many as the entries or the flowing body
// need for the others.
QList<Page> layoutForm(const FormDescription& form, const FormContent& content);
// The forms one after the other, each from a new page.
QList<Page> layoutPrintout(const Printout& printout);

} // namespace Report
