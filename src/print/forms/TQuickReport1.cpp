// The filing-reason page: the reason as typed flows over as many pages as it needs, each under
// the heading with the certificate number.
#include "print/Forms.h"
#include "print/ListSlots.h"

namespace Forms {

const Report::FormDescription& TQuickReport1() {
    static const Report::FormDescription form = [] {
        using Report::Row;
        using Report::text;
        Report::FormDescription f;
        f.name = QStringLiteral("TQuickReport1");
        f.title = QStringLiteral("核備原因");
        f.kind = Report::FormKind::Flow;
        // clang-format off
        f.heading = Report::block(19, {
            Row{1.1, {Report::centredText(18, QStringLiteral("核備原因"))}},
            Row{10.8, {text(1, 14, QStringLiteral("證書號碼：")),
                       Report::slot(ListSlots::kApplyNo, 29, 14,
                                    {.width = Report::Width::Fixed, .w = 41, .h = 0,
                                     .align = Report::Align::Left, .design = Report::kBlank, .underline = true})}},
        });
        f.entry = Report::block(Report::kPrintableHeight - 19, {
            Row{2.1, {Report::slot(ListSlots::kReason, 2, 14,
                                   {.width = Report::Width::Grows, .w = 186, .h = 0,
                                    .align = Report::Align::Left, .design = Report::kBlank, .underline = false})}},
        });
        // clang-format on
        return f;
    }();
    return form;
}

} // namespace Forms
