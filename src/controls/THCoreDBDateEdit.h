#pragma once
// The ROC date edit bound to a field of a data core. Besides the data-bound edit's answers to the
// core, the field takes the edit's mask, and the value goes into the field as the digits entered
// (without the leading blanks of the empty positions).

#include "controls/THDBDateEdit.h"
#include "controls/TStyleSet.h"
#include "data/TDBControlLink.h"

class THCoreDBDateEdit : public THDBDateEdit {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
    Q_PROPERTY(int ControlType READ controlTypeValue WRITE setControlTypeValue)
    Q_PROPERTY(bool Remain READ Remain WRITE setRemain)
public:
    explicit THCoreDBDateEdit(QWidget* parent = nullptr);
    // The link goes first, while the edit it writes to is still whole.
    ~THCoreDBDateEdit() override;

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

    void Loaded() override;

protected:
    void EditMaskChanged() override;

private:
    int controlTypeValue() const { return m_styleIO.ControlType(); }
    void setControlTypeValue(int role) { m_styleIO.setControlType(static_cast<TControlType>(role)); }

    TStyleIO m_styleIO;
    TDBControlLink* m_link;
};
