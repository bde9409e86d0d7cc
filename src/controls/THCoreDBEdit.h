#pragma once
// The library's edit bound to a field of a data core: it shows the field of the current row,
// writes what the user types into it, takes its colour by role, gives its query condition and
// carries its value into the next new row when asked to (Remain).

#include "controls/THEdit.h"
#include "controls/TStyleSet.h"
#include "data/TDBControlLink.h"

class THCoreDBEdit : public THCustomEdit {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
    Q_PROPERTY(int ControlType READ controlTypeValue WRITE setControlTypeValue)
    Q_PROPERTY(bool Remain READ Remain WRITE setRemain)
public:
    explicit THCoreDBEdit(QWidget* parent = nullptr);
    // The link goes first, while the edit it writes to is still whole.
    ~THCoreDBEdit() override;

    THCustomCore* Core() const { return m_link->Core(); }
    void setCore(THCustomCore* core) { m_link->setCore(core); }
    QString DataField() const { return m_link->DataField(); }
    void setDataField(const QString& name) { m_link->setDataField(name); }
    TSQLScript& SQLScript() { return m_link->SQLScript(); }

    TStyleIO* StyleLink() { return &m_styleIO; }
    TStyleLink* styleLink() override { return &m_styleIO; }
    bool Remain() const { return m_styleIO.Remain(); }
    void setRemain(bool on) { m_styleIO.setRemain(on); }

    TDBControlLink* dataLink() const { return m_link; }

private:
    int controlTypeValue() const { return m_styleIO.ControlType(); }
    void setControlTypeValue(int role) { m_styleIO.setControlType(static_cast<TControlType>(role)); }

    TStyleIO m_styleIO;
    TDBControlLink* m_link;
};
