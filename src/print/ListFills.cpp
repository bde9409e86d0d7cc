#include "apply/RecordTables.h"
#include "base/Big5.h"
#include "print/FillRules.h"
#include "print/Fills.h"
#include "print/ListSlots.h"

using namespace Qt::StringLiterals;

namespace Fills {

namespace {

using ListSlots::kBreak;
using ListSlots::kEndMarker;

using FillRules::cell;

// The premises entry is laid out with spaces and breaks so that each value lands in the cell
// right of its row heading: the indent clears the heading column.
const QString kIndent = QString(20, u' ');
constexpr int kPiece = 69;

// A premises name or address: whole when it fits one line, else in up to four pieces of 69 bytes
// (the fourth takes whatever is left), each on a line of its own with a blank line after it.
QString premisesValue(const QString& value, int breaksWhenWhole) {
    const int length = Big5::byteLength(value);
    if (length < kPiece + 1) return kIndent + value + kBreak.repeated(breaksWhenWhole);
    const int pieces = length <= 2 * kPiece ? 2 : length <= 3 * kPiece ? 3 : 4;
    QString text;
    for (int i = 0; i < pieces; ++i) {
        const int count = i + 1 < pieces ? kPiece : -1;
        text += kIndent + Big5::midBytes(value, i * kPiece, count) + kBreak + kBreak;
    }
    return text;
}

// "1." .. "9." get a blank in front so that the labels of the first nine entries line up with
// those from 10 on.
QString paddedNumber(int number) {
    return Big5::padLeftBytes(QString::number(number) + u'.', u' ', 3);
}

const QString kContinuation = QString(3, u' ');

} // namespace

Report::FormContent premisesList(const ApplyDocument& doc) {
    const auto section = "FACTORY_DATA"_L1;
    Report::FormContent content;
    for (const QStringList& row : doc.rows(section)) {
        QString entry = premisesValue(cell(row, section, "FACTORY_N"_L1), 4);
        entry += premisesValue(cell(row, section, "FACTORY_A"_L1), 6);
        entry += kIndent + Big5::padRightBytes(cell(row, section, "FACTORY_O"_L1), u' ', 30);
        entry += kIndent + cell(row, section, "FACTORY_R"_L1);
        content.entries.append(entry);
    }
    return content;
}

Report::FormContent codeList(const ApplyDocument& doc) {
    const auto section = "CCC_CODE"_L1;
    Report::FormContent content;
    int number = 0;
    for (const QStringList& row : doc.rows(section))
        content.entries.append(QString::number(++number) + u'.' + cell(row, section, "CCC_CODE"_L1));
    content.entries.append(kEndMarker);
    return content;
}

Report::FormContent seriesList(const ApplyDocument& doc) {
    const auto section = "SERIAL_DATA"_L1;
    Report::FormContent content;
    int number = 0;
    for (const QStringList& row : doc.rows(section))
        content.entries.append(QString::number(++number) + u'.' + cell(row, section, "SERIAL_S"_L1));
    content.entries.append(kEndMarker);
    return content;
}

Report::FormContent testReportList(const ApplyDocument& doc) {
    const auto section = "REPORT_DATA"_L1;
    Report::FormContent content;
    int number = 0;
    for (const QStringList& row : doc.rows(section))
        content.entries.append(paddedNumber(++number) + u"認可試驗室編號："_s +
                               cell(row, section, "REPORT_L"_L1) + kBreak + kContinuation +
                               u"試驗報告編號："_s + cell(row, section, "REPORT_R"_L1));
    content.entries.append(kEndMarker);
    return content;
}

Report::FormContent certificateList(const ApplyDocument& doc) {
    const auto section = "CERT_DATA"_L1;
    Report::FormContent content;
    int number = 0;
    for (const QStringList& row : doc.rows(section))
        content.entries.append(paddedNumber(++number) + u"證書類別："_s + cell(row, section, "CERT_T"_L1) +
                               kBreak + kContinuation + u"証書號碼："_s + cell(row, section, "CERT_N"_L1) +
                               kBreak + kContinuation + u"登入日期："_s + cell(row, section, "CERT_D"_L1));
    content.entries.append(kEndMarker);
    return content;
}

Report::FormContent filingReason(const ApplyDocument& doc) {
    Report::FormContent content;
    content.setText(ListSlots::kApplyNo, doc.field(u"APPLY_KIND"_s, u"APPLY_NO"_s));
    // The memo's lines with the end marker as one more line: a reason that already ends in a
    // break gets no empty line before the marker.
    QString reason = doc.field(u"APPROVE_CASE"_s, u"APPRVRSP"_s);
    if (!reason.isEmpty() && !reason.endsWith(u'\n') && !reason.endsWith(u'\r')) reason += kBreak;
    content.setText(ListSlots::kReason, reason + kEndMarker);
    return content;
}

} // namespace Fills
