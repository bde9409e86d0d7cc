// Stand-in until the form's table is written.
#include "print/Forms.h"

namespace Forms {

const Report::FormDescription& TQuickReport1() {
    static const Report::FormDescription form = [] {
        Report::FormDescription f;
        f.name = QStringLiteral("TQuickReport1");
        return f;
    }();
    return form;
}

} // namespace Forms
