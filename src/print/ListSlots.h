#pragma once
// The slot names and fixed texts shared by the attached lists, the filing-reason page and their
// fills. The entry slot of every list is Report::kEntrySlot.

#include <QString>

namespace ListSlots {

// Filing-reason page: the certificate number in the heading and the flowing body.
inline const QString kApplyNo = QStringLiteral("applyNo");
inline const QString kReason = QStringLiteral("reason");

// Closes the code, series, test-report and certificate lists and the filing reason.
inline const QString kEndMarker = QStringLiteral("----- 以下空白 -----");

// A line break inside an entry, as the forms have always been given it.
inline const QString kBreak = QStringLiteral("\r\n");

} // namespace ListSlots
