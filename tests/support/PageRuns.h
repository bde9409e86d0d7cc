#pragma once
// Laid-out pages as the print tests read them: a text run found by its text (whole, on a row, or
// as part of a longer run), a single-page form laid out, the forms of a printout and of its pages,
// and a table of texts checked against where and how large they print.
//
// Coordinates x and y are the form's, as its table gives them: from the printable area's corner,
// so a run stands at x + kMargin, y + kMargin on the paper.

#include "print/ReportLayout.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

// How far a run may stand from where a table puts it, in mm.
inline constexpr double kPlaceTolerance = 0.5;

// Every run whose whole text is `text`, in the page's order.
inline QList<const Report::TextRun*> findRuns(const Report::Page& page, const QString& text) {
    QList<const Report::TextRun*> runs;
    for (const Report::TextRun& run : page.texts)
        if (run.text == text) runs << &run;
    return runs;
}

// The first run whose whole text is `text`; null when there is none.
inline const Report::TextRun* findRun(const Report::Page& page, const QString& text) {
    const QList<const Report::TextRun*> runs = findRuns(page, text);
    return runs.isEmpty() ? nullptr : runs.first();
}

// The run of that text on the row at `y`, for a text the page prints on more than one row.
inline const Report::TextRun* findRunAt(const Report::Page& page, const QString& text, double y,
                                        double tolerance = kPlaceTolerance) {
    for (const Report::TextRun* run : findRuns(page, text))
        if (std::abs(run->box.top() - (y + Report::kMargin)) < tolerance) return run;
    return nullptr;
}

// Every run whose text contains `part`, such as the line of a list entry that holds a value.
inline QList<const Report::TextRun*> runsContaining(const Report::Page& page, const QString& part) {
    QList<const Report::TextRun*> runs;
    for (const Report::TextRun& run : page.texts)
        if (run.text.contains(part)) runs << &run;
    return runs;
}

inline const Report::TextRun* findRunContaining(const Report::Page& page, const QString& part) {
    const QList<const Report::TextRun*> runs = runsContaining(page, part);
    return runs.isEmpty() ? nullptr : runs.first();
}

// The texts of the runs in the order the pages print them.
inline QStringList runTexts(const QList<Report::Page>& pages) {
    QStringList texts;
    for (const Report::Page& page : pages)
        for (const Report::TextRun& run : page.texts)
            texts << run.text;
    return texts;
}

inline QStringList runTexts(const Report::Page& page) {
    return runTexts(QList<Report::Page>{page});
}

// A single-page form laid out with its content: its one page, or an empty page (and a failure)
// when the layout makes none or more.
inline Report::Page printed(const Report::FormDescription& form, const Report::FormContent& content = {}) {
    const QList<Report::Page> pages = Report::layoutForm(form, content);
    EXPECT_EQ(pages.size(), 1) << form.name.toStdString();
    return pages.size() == 1 ? pages.first() : Report::Page();
}

// The forms a printout holds, in order.
inline QStringList formNames(const Report::Printout& printout) {
    QStringList names;
    for (const Report::PrintoutForm& form : printout)
        names << form.form->name;
    return names;
}

// The form of every page the printout lays out, in order: a form of several pages appears once a page.
inline QStringList pageForms(const Report::Printout& printout) {
    QStringList forms;
    for (const Report::Page& page : Report::layoutPrintout(printout))
        forms << page.form;
    return forms;
}

// A text where the form's table puts it, in its type size.
struct TextAt {
    QString text;
    double x;
    double y;
    double size;
};

inline void PrintTo(const TextAt& at, std::ostream* os) {
    *os << '"' << at.text.toStdString() << "\" at " << at.x << ", " << at.y << " in " << at.size << " pt";
}

// Each text stands at its x and y, within `tolerance`, in its size. Of several runs of the text,
// the one nearest the place is checked, so a text that also prints elsewhere is no failure.
inline void expectTextsAt(const Report::Page& page, const QList<TextAt>& texts,
                          double tolerance = kPlaceTolerance) {
    for (const TextAt& at : texts) {
        const std::string name = at.text.toStdString();
        const double x = at.x + Report::kMargin;
        const double y = at.y + Report::kMargin;
        const Report::TextRun* run = nullptr;
        double distance = 0;
        for (const Report::TextRun* candidate : findRuns(page, at.text)) {
            const double d = std::hypot(candidate->box.left() - x, candidate->box.top() - y);
            if (!run || d < distance) {
                run = candidate;
                distance = d;
            }
        }
        if (!run) {
            ADD_FAILURE() << '"' << name << "\" is not on the page";
            continue;
        }
        EXPECT_NEAR(run->box.left(), x, tolerance) << name;
        EXPECT_NEAR(run->box.top(), y, tolerance) << name;
        EXPECT_DOUBLE_EQ(run->size, at.size) << name;
    }
}
