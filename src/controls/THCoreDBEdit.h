#pragma once
// The library's edit bound to a field of a data core: it shows the field of the current row,
// writes what the user types into it, takes its colour by role, gives its query condition and
// carries its value into the next new row when asked to (Remain).

#include "controls/TDBBoundControl.h"
#include "controls/THEdit.h"

class THCoreDBEdit : public THCustomEdit, public TDBBoundControl {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
    Q_PROPERTY(int ControlType READ controlTypeValue WRITE setControlTypeValue)
    Q_PROPERTY(bool Remain READ Remain WRITE setRemain)
public:
    explicit THCoreDBEdit(QWidget* parent = nullptr);

    TStyleLink* styleLink() override { return StyleLink(); }
};
