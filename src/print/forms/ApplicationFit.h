#pragma once
// The application forms leave most values as wide as their text, in gaps the paper form drew for
// short values: a long e-mail address or a certificate number at the right edge would print over
// the next label or past the margin. As the form prints, such a value is set smaller, just enough
// to end before whatever stands next on its line.

#include "print/ReportForm.h"

namespace ApplicationFit {

// The smallest size a value is set in; a value too long even for that prints as it is.
inline constexpr double kSmallestSize = 5;
// The room kept between a value and what follows it.
inline constexpr double kGap = 1;

// The right end of the room a one-line slot has: the left edge of the first item right of it
// whose line (or frame, or rule) its own line meets, or the right margin; a fixed-width slot ends
// at its width at the latest. A slot centred on the page has the page's width.
double roomEnd(const Report::FormDescription& form, const Report::Item& slot);

// Sets every one-line slot of the form whose text would run past its room to the size at which
// it fits (in half points, not below kSmallestSize), from the size it has: run it after the
// form's own size rules, which it then only ever lowers further. Slots that wrap are left alone.
void fitToRoom(Report::FormContent& content, const Report::FormDescription& form);

} // namespace ApplicationFit
