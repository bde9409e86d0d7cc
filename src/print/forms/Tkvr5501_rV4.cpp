// Stand-in until the form's table is written.
#include "print/Forms.h"

namespace Forms {

const Report::FormDescription& Tkvr5501_rV4() {
    static const Report::FormDescription form = [] {
        Report::FormDescription f;
        f.name = QStringLiteral("Tkvr5501_rV4");
        return f;
    }();
    return form;
}

} // namespace Forms
