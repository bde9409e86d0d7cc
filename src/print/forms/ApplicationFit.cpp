#include "print/forms/ApplicationFit.h"

#include "print/ReportLayout.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace ApplicationFit {

namespace {

struct Span {
    double top;
    double bottom;
};

// The vertical extent an item takes on the page.
Span spanOf(const Report::Item& item) {
    switch (item.kind) {
    case Report::ItemKind::Line:
    case Report::ItemKind::Frame:
        return {std::min(item.y, item.y2), std::max(item.y, item.y2)};
    default:
        return {item.y, item.y + Report::lineHeight(item.size)};
    }
}

// Whether `other` stands on the slot's line: it covers at least half of the line's height, so the
// neighbouring rows above and below, whose line boxes touch the slot's a little, do not count.
bool onLine(const Span& line, const Report::Item& other) {
    if (other.kind == Report::ItemKind::Line && other.x != other.x2) return false; // a horizontal rule
    const Span s = spanOf(other);
    const double shared = std::min(line.bottom, s.bottom) - std::max(line.top, s.top);
    return shared >= (line.bottom - line.top) / 2;
}

double widestLine(const QString& text, double size) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    double widest = 0;
    for (const QString& line : text.split(breaks))
        widest = std::max(widest, Report::textWidth(line, size, Report::familyFor(line)));
    return widest;
}

} // namespace

double roomEnd(const Report::FormDescription& form, const Report::Item& slot) {
    double end = Report::kPrintableWidth;
    if (slot.width == Report::Width::Fixed) end = std::min(end, slot.x + slot.w + kGap);
    const Span line = spanOf(slot);
    for (const Report::Item& other : form.page.items) {
        if (&other == &slot || other.x <= slot.x) continue;
        if (onLine(line, other)) end = std::min(end, other.x);
    }
    return end - kGap;
}

void fitToRoom(Report::FormContent& content, const Report::FormDescription& form) {
    for (const Report::Item& item : form.page.items) {
        if (item.kind != Report::ItemKind::Slot) continue;
        if (item.width != Report::Width::OwnText && item.width != Report::Width::Fixed) continue;
        auto it = content.values.find(item.name);
        if (it == content.values.end()) continue;
        const double size = it->size > 0 ? it->size : item.size;
        const double room =
            item.align == Report::Align::PageCentre ? Report::kPrintableWidth : roomEnd(form, item) - item.x;
        const double width = widestLine(it->text, size);
        if (width <= room || room <= 0) continue;
        // Widths grow with the size, so the fitting size follows from one measurement; half points
        // keep a printout to a few sizes.
        const double fitting = std::floor(2 * size * room / width) / 2;
        it->size = std::max(kSmallestSize, std::min(size, fitting));
    }
}

} // namespace ApplicationFit
