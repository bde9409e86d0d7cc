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

// A product text wraps within the room down to the next row, so a long one never runs into it;
// what does not fit there is cut.
inline Report::SlotOptions productSlot(double w, double room) {
    return sized(Report::Width::Box, w, room);
}

// Year, month and day stand centred over the blank between 國 and 年, 年 and 月, 月 and 日: `w` is
// twice the distance from the slot's x to the middle of its blank.
inline Report::SlotOptions dateSlot(double w, const QString& design = Report::kBlank) {
    Report::SlotOptions options = designed(design, sized(Report::Width::OwnText, w));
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
