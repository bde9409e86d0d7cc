/*
 * Keeps the mask of the bound field equal to the edit's: it is copied when a field is bound, when
 * loading ends and when the edit's mask changes.
 */
#include "controls/THCoreDBDateEdit.h"

THCoreDBDateEdit::THCoreDBDateEdit(QWidget* parent)
    : THDBDateEdit(parent),
      TDBBoundControl(
          this,
          // The positions left empty come out as leading blanks; the field holds the digits.
          [this] { return RocDate::StripLeadingBlanks(Text()); },
          [this](const QString& value) { setText(value); }) {
    connect(this, &MaskedEdit::valueChanged, m_link, &TDBControlLink::controlChanged);
    m_link->OnFieldBound = [this](TField& field) { field.EditMask = EditMask(); };
}

void THCoreDBDateEdit::Loaded() {
    THDBDateEdit::Loaded();
    // Without a bound field nothing is copied here; OnFieldBound does it later.
    if (TField* field = m_link->Field()) field->EditMask = EditMask();
}

void THCoreDBDateEdit::EditMaskChanged() {
    if (TField* field = m_link->Field()) field->EditMask = EditMask();
}
