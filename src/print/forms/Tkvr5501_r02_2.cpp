// The attached list of production premises: one ruled grid per premises, its values placed into
// the cells by the spaces and breaks of the entry text itself.
#include "base/Big5.h"
#include "print/Forms.h"
#include "print/ListSlots.h"
#include "print/forms/ListEntry.h"

namespace Forms {

namespace {

// A long entry would overrun the grid in 12 pt: from two full pieces of 230 bytes on it prints in
// 11 pt, with a blank line after every piece but the first.
void fitPremisesEntry(Report::SlotContent& slot) {
    constexpr int kPiece = 230;
    const int k = Big5::byteLength(slot.text) / kPiece;
    if (k <= 1) {
        slot.size = 12;
        return;
    }
    QString text = Big5::leftBytes(slot.text, kPiece);
    for (int i = 1; i <= k; ++i)
        text += Big5::midBytes(slot.text, i * kPiece, i < k ? kPiece : -1) + ListSlots::kBreak +
                ListSlots::kBreak;
    slot.text = text;
    slot.size = 11;
}

} // namespace

const Report::FormDescription& Tkvr5501_r02_2() {
    static const Report::FormDescription form = [] {
        using Report::line;
        using Report::Row;
        using Report::text;
        Report::FormDescription f;
        f.name = QStringLiteral("Tkvr5501_r02_2");
        f.title = QStringLiteral("生產廠場清單");
        f.kind = Report::FormKind::List;
        // clang-format off
        f.heading = Report::block(17.7, {
            Row{5.3, {text(6, 18, QStringLiteral("附表：")),
                      Report::centredText(18, QStringLiteral("生產廠場清單"))}},
            Row{12.4, {text(6, 10, QStringLiteral("Attached Form")),
                       Report::centredText(10, QStringLiteral("List of Production Premises"))}},
        });
        f.ruleUnderHeading = true;
        // The English line under each row heading wraps inside the heading's cell.
        const auto english = [](double x, double w, const QString& s) {
            Report::Item item = text(x, 8, s);
            item.width = Report::Width::Box;
            item.w = w;
            item.h = 7;
            return item;
        };
        // The entry's lines must fall into the grid's rows: name in the first, address four lines
        // lower in the second, issuer and number in the third; the rows were drawn for lines one
        // em apart.
        Report::Item entry = listEntry(0.5, 12, Report::Width::Box, 188.6, 48.2);
        entry.pitch = 1.0;
        f.entry = Report::block(63.5, {
            Row{0, {line(8.5, 0, 8.5, 63.5), line(35.5, 0, 35.5, 63.5)}},
            Row{0.8, {entry}},
            Row{2.4, {text(10, 12, QStringLiteral("廠場名稱"))}},
            Row{7.4, {english(10, 25, QStringLiteral("Factory name"))}},
            Row{16.7, {line(8.5, 16.7, Report::kPrintableWidth, 16.7)}},
            Row{18.5, {text(10, 12, QStringLiteral("廠    址"))}},
            Row{23.5, {english(10, 25, QStringLiteral("Factory address"))}},
            Row{40.2, {line(8.5, 40.2, Report::kPrintableWidth, 40.2),
                       line(114, 40.5, 114, 63.5), line(142.6, 40.5, 142.6, 63.5)}},
            Row{41.3, {text(9, 12, QStringLiteral("品管驗證機構")), text(115, 12, QStringLiteral("品管證書編號"))}},
            Row{46.3, {english(9, 26, QStringLiteral("QMS certificate by")),
                       english(115, 27, QStringLiteral("certificate No."))}},
            Row{51.1, {line(8.5, 51.1, Report::kPrintableWidth, 51.1)}},
            Row{51.9, {text(9, 12, QStringLiteral("工廠檢查機構")), text(115, 12, QStringLiteral("工廠檢查報告"))}},
            Row{56.9, {english(9, 26, QStringLiteral("Factory inspection report issued by ")),
                       english(115, 27, QStringLiteral("Factory inspection report No."))}},
        }, Report::Edges{.left = true, .top = true, .right = true, .bottom = true});
        // clang-format on
        f.closing = Report::block(2, {});
        f.beforeEntry = fitPremisesEntry;
        return f;
    }();
    return form;
}

} // namespace Forms
