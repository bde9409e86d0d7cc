#pragma once
// What ties one data-bound edit to its core: its field in the core's data set, its query script,
// its style link with the value it carries into the next new row, and its answers to the core's
// requests. The edits (THCoreDBEdit, THCoreDBDateEdit) own one each and tell it when the user
// changed their text; it tells them when the field's value changed.

#include "data/THCustomCore.h"
#include "data/TSQLScript.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;
class TStyleIO;

class TDBControlLink : public QObject {
    Q_OBJECT
public:
    // `readText` gives the control's text as it goes into the field, `showText` puts the
    // field's text on the control.
    TDBControlLink(QWidget* control, TStyleIO* style, std::function<QString()> readText,
                   std::function<void(const QString&)> showText);
    ~TDBControlLink() override;

    THCustomCore* Core() const { return m_link.Core(); }
    void setCore(THCustomCore* core) { m_link.setCore(core); }
    QString DataField() const { return m_fieldName; }
    void setDataField(const QString& name);
    TSQLScript& SQLScript() { return m_script; }
    const TSQLScript& SQLScript() const { return m_script; }

    // The bound data set and field; null / -1 when unbound or the field is not there.
    TCoreDataSet* DataSet() const;
    int FieldIndex() const;
    // The field of the control, when it is bound.
    TField* Field() const;

    // The user changed the control's text: a browsing row goes into editing (as the rights
    // allow) and the field takes the text.
    void controlChanged();
    // Writes the control's text into its field when the row is in edit or insert and the field
    // may be written; empty text clears the field.
    void writePending();
    // The field's text on the control again.
    void showField();

    // The link of a data-bound control; null for any other control.
    static TDBControlLink* of(const QWidget* control);

    // The field was bound (a date edit hands its mask on here).
    std::function<void(TField& field)> OnFieldBound;

    // "不可為空白！！" after the field's display name.
    static QString MustFillMessage(const QString& displayName);

private:
    void bindSource(THDataSource* source);
    void checkBeforePost();
    QString condition();
    void rowEvent(int kind);

    QWidget* m_control;
    TStyleIO* m_style;
    std::function<QString()> m_readText;
    std::function<void(const QString&)> m_showText;
    TCoreDataLink m_link;
    QPointer<THDataSource> m_source;
    QList<QMetaObject::Connection> m_sourceConnections;
    QString m_fieldName;
    TSQLScript m_script;
    bool m_showing = false;
    bool m_writing = false;
};
