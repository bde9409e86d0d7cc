#pragma once
// The entry slot of the attached lists.

#include "print/ReportForm.h"

namespace Forms {

// Entries print in the Kai face whatever they hold, so that a list of codes or models reads in one
// face from its first entry to the end marker. The slot stands on the block's own rules, so it
// draws no underline.
inline Report::Item listEntry(double x, double size, Report::Width width, double w, double h = 0) {
    Report::Item item = Report::slot(Report::kEntrySlot, x, size,
                                     {.width = width,
                                      .w = w,
                                      .h = h,
                                      .align = Report::Align::Left,
                                      .design = QString(),
                                      .underline = false});
    item.kaiAlways = true;
    return item;
}

} // namespace Forms
