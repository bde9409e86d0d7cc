#pragma once
// What the three declaration tables share: slot shapes and the print-time rules on long texts.

#include "print/ReportForm.h"

namespace Forms::Declaration {

inline Report::SlotOptions sized(Report::Width width, double w, double h = 0) {
    Report::SlotOptions options;
    options.width = width;
    options.w = w;
    options.h = h;
    return options;
}

inline Report::SlotOptions designed(const QString& design, Report::SlotOptions options = {}) {
    options.design = design;
    return options;
}

// Year, month and day stand centred over the blanks of the date line between 國, 年, 月 and 日, on
// a rule as wide as the slot: `w` is twice the distance from the slot's x to the middle of its
// blank, or the widest numeral of its part (一百一十四, 十二, 三十一 in 16 pt) where that is wider.
inline Report::SlotOptions dateSlot(double w) {
    Report::SlotOptions options = sized(Report::Width::Fixed, w);
    options.align = Report::Align::Centre;
    return options;
}

// The size a slot prints in by its text's length in bytes; a slot no fill set keeps its design
// text in its design size.
void sizeByLength(Report::FormContent& content, const QString& slot, int longerThan, double small,
                  double normal);

// Names, type and applicant wrap within their width and grow downwards as far as the next row:
// a text that would need more lines than `room` (mm, from the slot's top) holds at the size it
// prints in is cut after the last line that fits, as a label of that height clips it. Run after
// the sizes are decided.
void fitToRoom(Report::FormContent& content, const Report::FormDescription& form, const QString& slot,
               double room);

} // namespace Forms::Declaration
