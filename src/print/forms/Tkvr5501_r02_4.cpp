// The attached list of series models, one numbered model per line.
#include "base/Big5.h"
#include "print/Forms.h"
#include "print/forms/ListEntry.h"

namespace Forms {

namespace {

// A long model name switches the list to 10 pt; the entries after it keep that size, so the rest
// of the list reads in one size instead of jumping back and forth.
void fitSeriesEntry(Report::SlotContent& slot) {
    if (Big5::byteLength(slot.text) > 25) slot.size = 10;
}

} // namespace

const Report::FormDescription& Tkvr5501_r02_4() {
    static const Report::FormDescription form = [] {
        using Report::Row;
        using Report::text;
        Report::FormDescription f;
        f.name = QStringLiteral("Tkvr5501_r02_4");
        f.title = QStringLiteral("系列型號清單");
        f.kind = Report::FormKind::List;
        // clang-format off
        f.heading = Report::block(17.7, {
            Row{8.5, {text(6, 18, QStringLiteral("附表：")),
                      Report::centredText(18, QStringLiteral("系列型號清單"))}},
        });
        f.ruleUnderHeading = true;
        f.entry = Report::block(7.9, {
            Row{1.0, {listEntry(4, 14, Report::Width::Grows, 185)}},
        }, Report::Edges{.left = true, .top = false, .right = true, .bottom = true});
        // clang-format on
        f.closing = Report::block(2, {});
        f.beforeEntry = fitSeriesEntry;
        return f;
    }();
    return form;
}

} // namespace Forms
