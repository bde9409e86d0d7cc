#include "controls/THCoreDBEdit.h"

THCoreDBEdit::THCoreDBEdit(QWidget* parent)
    : THCustomEdit(parent), m_styleIO(this),
      m_link(new TDBControlLink(
          this, &m_styleIO, [this] { return text(); }, [this](const QString& value) { setText(value); })) {
    connect(this, &QLineEdit::textChanged, m_link, &TDBControlLink::controlChanged);
}

THCoreDBEdit::~THCoreDBEdit() {
    delete m_link;
}
