// Stand-in until the form's table is written.
#include "print/Forms.h"

namespace Forms {

const Report::FormDescription& Tkvr5501_rV2() {
    static const Report::FormDescription form = [] {
        Report::FormDescription f;
        f.name = QStringLiteral("Tkvr5501_rV2");
        return f;
    }();
    return form;
}

} // namespace Forms
