#pragma once
// Slot builders shared by the authorisation letter and the transfer agreement, whose tables set
// most slots to a width of their own instead of the width of their text.

#include "print/ReportForm.h"

namespace LetterItems {

// A slot `w` mm wide whose text is cut at its right edge, so a long value never runs into the
// next item of its row or off the paper; `centred` puts a shorter text in the middle.
inline Report::Item fixedSlot(const QString& name, double x, double size, double w, bool centred = false) {
    Report::SlotOptions options;
    options.width = Report::Width::Fixed;
    options.w = w;
    options.align = centred ? Report::Align::Centre : Report::Align::Left;
    return Report::slot(name, x, size, options);
}

// A slot as wide as its text, centred over the gap [x, x + w] of its line as long as it fits
// there; a longer text starts at x.
inline Report::Item centredSlot(const QString& name, double x, double size, double w) {
    Report::SlotOptions options;
    options.w = w;
    options.align = Report::Align::Centre;
    return Report::slot(name, x, size, options);
}

// A slot as wide as its text with a design text of its own.
inline Report::Item designedSlot(const QString& name, double x, double size, const QString& design) {
    Report::SlotOptions options;
    options.design = design;
    return Report::slot(name, x, size, options);
}

} // namespace LetterItems
