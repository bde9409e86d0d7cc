#pragma once
// What the three declaration tables share: slot shapes and the print-time type-size rule.

#include "base/Big5.h"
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

// Names and the type take two lines at most: they wrap, and what the two lines cannot hold is
// cut, so a long text never runs into the row below. The rule under the slot closes the two lines.
inline Report::SlotOptions twoLines(double w) { return sized(Report::Width::Box, w, 12.8); }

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
inline void sizeByLength(Report::FormContent& content, const QString& slot, int longerThan, double small,
                         double normal) {
    if (!content.has(slot)) return;
    content.setSize(slot, Big5::byteLength(content.values[slot].text) > longerThan ? small : normal);
}

} // namespace Forms::Declaration
