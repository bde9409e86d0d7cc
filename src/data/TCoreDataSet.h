#pragma once
// A data set held in memory, as the remote data sets are: its fields, the rows fetched so far,
// the current row, one row in edit or insert at a time, and a cache of the changes made since the
// rows were read (each changed row keeps the values it was read with, so that the changes can be
// applied later, or dropped).

#include "controls/NavigatorCore.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

struct TField {
    explicit TField(const QString& name = {}, QMetaType::Type type = QMetaType::QString)
        : FieldName(name), DataType(type) {}

    QString FieldName;
    // The column the field comes from, when it differs from the field name.
    QString Origin;
    QString DisplayLabel;
    QMetaType::Type DataType = QMetaType::QString;
    bool ReadOnly = false;
    QString EditMask;

    QString DisplayName() const { return DisplayLabel.isEmpty() ? FieldName : DisplayLabel; }
    bool IsNumeric() const;
    bool IsInteger() const;
    // Text, date and time fields.
    bool IsTextual() const;
    // The typed text as a number of the field's type (C notation, blanks around it allowed);
    // invalid when it is none or does not fit the type.
    QVariant ParseNumber(const QString& text) const;
};

class TCoreDataSet : public QObject {
    Q_OBJECT
public:
    using DataSetEvent = std::function<void(TCoreDataSet*)>;

    explicit TCoreDataSet(QObject* parent = nullptr);
    ~TCoreDataSet() override;

    // Opening reads the fields and the first rows; closing drops rows and cached changes.
    bool Active() const { return m_active; }
    void setActive(bool active);
    void Open();
    void Close();
    TDataSetState State() const;
    // A row in edit or insert.
    bool IsEditing() const {
        const TDataSetState s = State();
        return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
    }

    int FieldCount() const { return m_fields.size(); }
    const QList<TField>& Fields() const { return m_fields; }
    TField& FieldAt(int index) { return m_fields[index]; }
    const TField& FieldAt(int index) const { return m_fields[index]; }
    // -1 when there is no such field (names compared without regard to letter case).
    int FieldIndex(const QString& name) const;
    // Raises EDatabaseError when there is no such field.
    int FieldByName(const QString& name) const;

    // The current row's values; in edit or insert, those of the row being entered.
    QVariant Value(int field) const;
    QVariant Value(const QString& field) const { return Value(FieldByName(field)); }
    // Only in edit or insert.
    void SetValue(int field, const QVariant& value);
    void SetValue(const QString& field, const QVariant& value) { SetValue(FieldByName(field), value); }
    // The value as the user reads it; empty for null.
    QString Text(int field) const;
    // The text as typed: empty is null; a numeric field takes the number, or keeps the text as
    // typed when it is none (a query condition says so, a post refuses it).
    void SetText(int field, const QString& text);
    QVariantList Values() const;
    void SetValues(const QVariantList& values);
    // A value of any row held, for lists of the rows.
    QVariant ValueAt(int row, int field) const;
    // The values the current row was read with.
    QVariantList OriginalValues() const;

    bool IsEmpty() const { return m_rows.isEmpty(); }
    // Rows held: those fetched so far, less deletions, plus insertions.
    int RecordCount() const { return m_rows.size(); }
    // The current row, from 0; -1 when empty.
    int RecNo() const { return m_current; }
    // At the first row / at the last row with nothing more to fetch (both when empty).
    bool Bof() const;
    bool Eof() const;

    void First();
    void Prior();
    void Next();
    void Last();
    void MoveTo(int row);

    // A blank row before the current one; a row in edit or insert is posted first.
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    // The current row; in insert, the row being entered is dropped instead.
    void Delete();

    // The row in edit or insert differs from what it started with.
    bool Modified() const { return m_modified; }
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool CanModify() const { return m_active && !m_readOnly; }

    // Cached changes: rows inserted, changed or deleted since they were read.
    bool ChangesPending() const { return !m_log.isEmpty(); }
    int ChangeCount() const { return m_log.size(); }
    // Puts every row back as it was read.
    void CancelUpdates();

    // The data set's own events, passed through unchanged by the core.
    DataSetEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose, BeforeInsert, AfterInsert, BeforeEdit,
        AfterEdit, BeforePost, AfterPost, BeforeCancel, AfterCancel, BeforeDelete, AfterDelete, BeforeScroll,
        AfterScroll, OnNewRecord;

signals:
    void stateChanged();
    // The current row or its values changed.
    void dataChanged();
    // Another row became current, or the rows were read again.
    void scrolled();
    void activeChanged();
    // The cached changes were applied or dropped.
    void changesChanged();

protected:
    enum class RowStatus { Unchanged, Inserted, Modified };
    struct Row {
        QVariantList values;
        QVariantList original;
        RowStatus status = RowStatus::Unchanged;
        bool deleted = false;
        int deletedAt = 0;
        bool applied = false; // sent to the database in a transaction not yet committed
    };
    using RowPtr = std::shared_ptr<Row>;

    // Reads the fields and the first rows (SetFields, AddFetchedRow).
    virtual void DoOpen() = 0;
    virtual void DoClose() {}
    // Fetches further rows; false when there were none.
    virtual bool FetchMore() { return false; }
    virtual bool AllFetched() const { return true; }
    // Checks before each step, before anything changes (rights).
    virtual void CheckInsert() {}
    virtual void CheckEdit() {}
    virtual void CheckDelete() {}
    virtual void CheckPost() {}

    void SetFields(const QList<TField>& fields) { m_fields = fields; }
    void AddFetchedRow(const QVariantList& values);
    const QList<RowPtr>& ChangeLog() const { return m_log; }
    // The applied rows become what the database now holds.
    void MergeApplied();
    void ForgetApplied();

private:
    void setState(TDataSetState state);
    void fetchAhead();
    void moved(int row);
    static void fire(const DataSetEvent& event, TCoreDataSet* self) {
        if (event) event(self);
    }
    QVariant normalised(int field, const QVariant& value) const;

    QList<TField> m_fields;
    QList<RowPtr> m_rows;
    QList<RowPtr> m_log;
    int m_current = -1;
    bool m_active = false;
    bool m_readOnly = false;
    TDataSetState m_state = TDataSetState::dsInactive;
    bool m_modified = false;
    QVariantList m_editBackup;
    RowPtr m_inserting;
};
