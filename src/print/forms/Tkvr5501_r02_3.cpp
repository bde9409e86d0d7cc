// The attached list of commodity codes, one numbered code per line.
#include "print/Forms.h"
#include "print/forms/ListEntry.h"

namespace Forms {

const Report::FormDescription& Tkvr5501_r02_3() {
    static const Report::FormDescription form = [] {
        using Report::Row;
        using Report::text;
        Report::FormDescription f;
        f.name = QStringLiteral("Tkvr5501_r02_3");
        f.title = QStringLiteral("商品號列清單");
        f.kind = Report::FormKind::List;
        // clang-format off
        f.heading = Report::block(16.9, {
            Row{8.5, {text(6, 18, QStringLiteral("附表：")),
                      Report::centredText(18, QStringLiteral("商品號列清單"))}},
        });
        // The rule under the heading closes the first entry at the top, since the entries draw no
        // top edge.
        f.ruleUnderHeading = true;
        // Each entry draws its left, right and bottom edges; a top edge as well would double the
        // rule between neighbours. The text starts at 24 mm and has 163 mm, up to 187. One line of
        // 14 pt is about 4.9 mm high, so with its 1.0 mm offset it fits into the 6.6.
        f.entry = Report::block(6.6, {
            Row{1.0, {listEntry(24, 14, Report::Width::Grows, 163)}},
        }, Report::Edges{.left = true, .top = false, .right = true, .bottom = true});
        // clang-format on
        f.closing = Report::block(2, {});
        return f;
    }();
    return form;
}

} // namespace Forms
