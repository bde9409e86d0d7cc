// The attached list of test reports: laboratory and report number of each on two lines.
#include "print/Forms.h"
#include "print/forms/ListEntry.h"

namespace Forms {

const Report::FormDescription& Tkvr5501_r02_5() {
    static const Report::FormDescription form = [] {
        using Report::Row;
        using Report::text;
        Report::FormDescription f;
        f.name = QStringLiteral("Tkvr5501_r02_5");
        f.title = QStringLiteral("試驗報告清單");
        f.kind = Report::FormKind::List;
        // clang-format off
        f.heading = Report::block(17.7, {
            Row{8.5, {text(6, 18, QStringLiteral("附表：")),
                      Report::centredText(18, QStringLiteral("試驗報告清單"))}},
        });
        f.ruleUnderHeading = true;
        f.entry = Report::block(14.6, {
            Row{1.0, {listEntry(4, 14, Report::Width::Box, 185, 11.9)}},
        }, Report::Edges{.left = true, .top = false, .right = true, .bottom = true});
        // clang-format on
        f.closing = Report::block(2, {});
        return f;
    }();
    return form;
}

} // namespace Forms
