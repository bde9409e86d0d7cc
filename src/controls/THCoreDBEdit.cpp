/*
 * Reports changes of the text, typed or set by the program, to the link.
 */
#include "controls/THCoreDBEdit.h"

THCoreDBEdit::THCoreDBEdit(QWidget* parent)
    : THCustomEdit(parent),
      TDBBoundControl(this, [this] { return text(); }, [this](const QString& value) { setText(value); }) {
    connect(this, &QLineEdit::textChanged, m_link, &TDBControlLink::controlChanged);
}
