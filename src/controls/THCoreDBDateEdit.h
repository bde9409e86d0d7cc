#pragma once
// The ROC date edit bound to a field of a data core. Besides the data-bound edit's answers to the
// core, the field takes the edit's mask, and the value goes into the field as the digits entered
// (without the leading blanks of the empty positions).

#include "controls/TDBBoundControl.h"
#include "controls/THDBDateEdit.h"

class THCoreDBDateEdit : public THDBDateEdit, public TDBBoundControl {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
    Q_PROPERTY(int ControlType READ controlTypeValue WRITE setControlTypeValue)
    Q_PROPERTY(bool Remain READ Remain WRITE setRemain)
public:
    explicit THCoreDBDateEdit(QWidget* parent = nullptr);

    TStyleLink* styleLink() override { return StyleLink(); }

    void Loaded() override;

protected:
    void EditMaskChanged() override;
};
