#pragma once
// What every data-bound control of the library has besides its own control: the style link that
// gives it its colour by role and carries its value into the next new row (Remain), and the link
// to its core's field. A control derives from its own control class first and from this second,
// so that the link goes first when it is destroyed, while the control it writes to is still whole.
//
// The control declares the designer's properties itself (moc reads no templates or plain bases):
//   Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
//   Q_PROPERTY(int ControlType READ controlTypeValue WRITE setControlTypeValue)
//   Q_PROPERTY(bool Remain READ Remain WRITE setRemain)

#include "controls/TStyleSet.h"
#include "data/TDBControlLink.h"

#include <functional>

class TDBBoundControl {
public:
    THCustomCore* Core() const { return m_link->Core(); }
    void setCore(THCustomCore* core) { m_link->setCore(core); }
    QString DataField() const { return m_link->DataField(); }
    void setDataField(const QString& name) { m_link->setDataField(name); }
    TSQLScript& SQLScript() { return m_link->SQLScript(); }

    TStyleIO* StyleLink() { return &m_styleIO; }
    bool Remain() const { return m_styleIO.Remain(); }
    void setRemain(bool on) { m_styleIO.setRemain(on); }

    TDBControlLink* dataLink() const { return m_link; }

protected:
    // `control` is both the widget and the styled control; `readText` gives its value as the field
    // takes it, `writeText` shows a field's value.
    template <typename Control>
    TDBBoundControl(Control* control, std::function<QString()> readText, std::function<void(const QString&)> writeText)
        : m_styleIO(control), m_link(new TDBControlLink(control, &m_styleIO, std::move(readText), std::move(writeText))) {}
    ~TDBBoundControl() { delete m_link; }
    TDBBoundControl(const TDBBoundControl&) = delete;
    TDBBoundControl& operator=(const TDBBoundControl&) = delete;

    int controlTypeValue() const { return m_styleIO.ControlType(); }
    void setControlTypeValue(int role) { m_styleIO.setControlType(static_cast<TControlType>(role)); }

    TStyleIO m_styleIO;
    TDBControlLink* m_link;
};
