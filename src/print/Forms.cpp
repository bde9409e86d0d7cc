/*
 * Gathers the form descriptions in one list and finds a form by scanning it for an exact name.
 */
#include "print/Forms.h"

namespace Forms {

QList<const Report::FormDescription*> all() {
    return {&Tkvr5501_r12(),   &Tkvr5501_r02(),   &Tkvr5501_rV2(),   &Tkvr5501_r02_2(),
            &Tkvr5501_r02_3(), &Tkvr5501_r02_4(), &Tkvr5501_r02_5(), &Tkvr5501_r02_6(),
            &TQuickReport1(),  &Tkvr5501_r01(),   &Tkvr5501_rV1(),   &Tkvr5501_r03(),
            &Tkvr5501_r04(),   &Tkvr5501_rV4(),   &Tkvr5501_r05(),   &Tkvr5501_r06()};
}

const Report::FormDescription* byName(const QString& name) {
    // The list is temporary, but its pointers refer to the descriptions themselves, so the result
    // outlives it.
    for (const Report::FormDescription* form : all())
        if (form->name == name) return form;
    return nullptr;
}

} // namespace Forms
