#pragma once
// Slot names of the declarations, the authorisation letter and the transfer agreement, shared by
// their descriptions, their fills and the tests, so the three always name a slot alike.

#include <QString>

namespace DeclarationSlots {

// The date line under every declaration and letter: year, month and day in Chinese numerals.
inline const QString kDateYear = QStringLiteral("dateYear");
inline const QString kDateMonth = QStringLiteral("dateMonth");
inline const QString kDateDay = QStringLiteral("dateDay");

// The signing party.
inline const QString kApplicantName = QStringLiteral("applicantName");
inline const QString kPersonInCharge = QStringLiteral("personInCharge");

// Product data of the declarations.
inline const QString kCode1 = QStringLiteral("code1");
inline const QString kCode2 = QStringLiteral("code2");
inline const QString kCode3 = QStringLiteral("code3");
inline const QString kChineseName = QStringLiteral("chineseName");
inline const QString kEnglishName = QStringLiteral("englishName");
inline const QString kMainType = QStringLiteral("mainType");
inline const QString kSeries = QStringLiteral("series");

} // namespace DeclarationSlots
