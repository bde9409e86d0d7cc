#include "controls/THCoreDBDateEdit.h"

THCoreDBDateEdit::THCoreDBDateEdit(QWidget* parent)
    : THDBDateEdit(parent),
      TDBBoundControl(
          this,
          [this] {
              // The positions left empty come out as leading blanks; the field holds the digits.
              QString value = Text();
              while (value.startsWith(QLatin1Char(' ')))
                  value.remove(0, 1);
              return value;
          },
          [this](const QString& value) { setText(value); }) {
    connect(this, &MaskedEdit::valueChanged, m_link, &TDBControlLink::controlChanged);
    m_link->OnFieldBound = [this](TField& field) { field.EditMask = EditMask(); };
}

void THCoreDBDateEdit::Loaded() {
    THDBDateEdit::Loaded();
    if (TField* field = m_link->Field()) field->EditMask = EditMask();
}

void THCoreDBDateEdit::EditMaskChanged() {
    if (TField* field = m_link->Field()) field->EditMask = EditMask();
}
