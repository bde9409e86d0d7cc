#pragma once
// What the navigator needs of the data layer. A data core implements NavigatorCore and hands out
// its data source as a NavigatorDataSource; the navigator reads button states from the data source
// and carries out its actions through the core. A navigator bound only to a data source (no core)
// works on that data source directly.

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>
#include <exception>
#include <functional>
#include <optional>

class QWidget;

// Ends an operation without a word to the user: whoever catches it treats it as a quiet stop, not
// as an error to report.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

enum class TDataSetState {
    dsInactive, // closed, or no data set at all
    dsBrowse,
    dsEdit,
    dsInsert,
    dsOther, // a state of the data set's own (calculating, filtering, ...)
};

// The data set behind a data source, as far as the navigator sees it.
class NavigatorDataSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A data set is attached and open.
    virtual bool IsOpen() const = 0;
    virtual TDataSetState State() const = 0;
    virtual bool Bof() const = 0;
    virtual bool Eof() const = 0;
    virtual bool CanModify() const = 0;
    // The row in edit or insert holds changes not yet posted.
    virtual bool Modified() const = 0;

    virtual void First() = 0;
    virtual void Prior() = 0;
    virtual void Next() = 0;
    virtual void Last() = 0;
    // A blank row at the current position (also the row into which query conditions are typed).
    virtual void Insert() = 0;
    virtual void Edit() = 0;
    virtual void Post() = 0;
    // Drops the row in edit or insert.
    virtual void Cancel() = 0;
    virtual void Delete() = 0;

    // The values of every field of the current row, in field order, and their counterpart.
    virtual QVariantList FieldValues() const = 0;
    virtual void SetFieldValues(const QVariantList& values) = 0;

    bool IsEditing() const {
        const TDataSetState s = State();
        return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
    }

signals:
    // The current row moved or its values changed.
    void dataChanged();
    // The data set entered or left edit or insert.
    void editingChanged();
    // The data set opened or closed, or another one was attached.
    void activeChanged();
};

// A data core: one data set, its linked controls and the order of its saving steps.
class NavigatorCore : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The data source handed to linked controls; may change (dataSourceChanged) and may be null.
    virtual NavigatorDataSource* DataSource() const = 0;
    // Changes not yet applied to the server, or a row in edit or insert.
    virtual bool HasPendingChanges() const = 0;

    virtual void First() = 0;
    virtual void Prior() = 0;
    virtual void Next() = 0;
    virtual void Last() = 0;
    virtual void BeginNewRow() = 0;
    virtual void BeginEdit() = 0;
    virtual void Post() = 0;

    // Plain: the step alone, as a detail core runs it inside its master's transaction.
    virtual void Save() = 0;
    virtual void Delete() = 0;
    virtual void Cancel() = 0;
    // Wrapped in a transaction of the core's own, rolled back when the step fails.
    virtual void TransactSave() = 0;
    virtual void TransactDelete() = 0;
    virtual void TransactCancel() = 0;

    // Tell the linked controls.
    virtual void NotifyNewRow() = 0;
    virtual void NotifySaved() = 0;
    virtual void EnterQuery() = 0;
    virtual void EndQuery() = 0;

    // The statement cut before its first WHERE plus " WHERE 1=1", then the linked controls'
    // conditions in link order.
    virtual QStringList QueryLines() const = 0;
    virtual void SetSQL(const QStringList& lines) = 0;
    virtual void Open() = 0;

    virtual NavigatorCore* MasterCore() const = 0;
    // The user manager's rights byte (bit 0 add, 1 modify, 2 delete, 3 query); none without a
    // user manager.
    virtual std::optional<quint8> UserRights() const = 0;

signals:
    void dataSourceChanged();
    // The user manager or its rights changed.
    void userChanged();
};

// A focused control holds what was typed until it is left, but a toolbar click does not take the
// focus away. Before an action the navigator hands the focused control to this writer, which the
// data layer installs to write the control's pending input into its bound field.
class NavigatorPendingInput {
public:
    using Writer = std::function<void(QWidget* control)>;

    static void setWriter(Writer writer) { slot() = std::move(writer); }
    static void write(QWidget* control) {
        if (slot()) slot()(control);
    }

private:
    static Writer& slot() {
        static Writer writer;
        return writer;
    }
};
