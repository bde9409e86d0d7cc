#pragma once
// The data core of a data-entry window: it owns one data set and the data source handed to the
// window's controls, keeps the list of the controls linked to it, carries out browsing, editing,
// saving, deleting and cancelling in a fixed order of events and transactions, cascades them to
// its detail cores, builds query-by-example conditions from its linked controls, and hands the
// user's rights to its data set and its navigator.

#include "controls/NavigatorCore.h"
#include "data/TCoreDataSet.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>

class THCustomCore;
#include "data/TUSERMan.h"

// The data source of a core: its data set as controls and the navigator see it.
class THDataSource : public NavigatorDataSource {
    Q_OBJECT
public:
    explicit THDataSource(QObject* parent = nullptr);

    TCoreDataSet* DataSet() const { return m_dataSet; }
    void setDataSet(TCoreDataSet* dataSet);

    bool IsOpen() const override;
    TDataSetState State() const override;
    bool Bof() const override;
    bool Eof() const override;
    bool CanModify() const override;
    bool Modified() const override;
    void First() override;
    void Prior() override;
    void Next() override;
    void Last() override;
    void Insert() override;
    void Edit() override;
    void Post() override;
    void Cancel() override;
    void Delete() override;
    QVariantList FieldValues() const override;
    void SetFieldValues(const QVariantList& values) override;

private:
    QPointer<TCoreDataSet> m_dataSet;
    QList<QMetaObject::Connection> m_connections;
};

// One linked control's ties to its core. The control fills in the callbacks it answers.
class TCoreDataLink {
public:
    explicit TCoreDataLink(QObject* control = nullptr) : m_control(control) {}
    ~TCoreDataLink();
    TCoreDataLink(const TCoreDataLink&) = delete;
    TCoreDataLink& operator=(const TCoreDataLink&) = delete;

    THCustomCore* Core() const { return m_core; }
    // Registers with the new core (and leaves the old one).
    void setCore(THCustomCore* core);
    QObject* Control() const { return m_control; }

    enum RowEvent { RowSaved = 1, NewRowBegun = 2 };

    std::function<void(THDataSource* source)> OnDataSourceChanged;
    std::function<void(TUSERMan* user)> OnUserChanged;
    std::function<void()> OnQueryEnded;
    std::function<void()> OnQueryEntered;
    std::function<QString()> OnGetCondition;
    // Raises an error to refuse the post.
    std::function<void()> OnCheckBeforePost;
    std::function<void(int kind)> OnRowEvent;

private:
    friend class THCustomCore;
    QPointer<THCustomCore> m_core;
    QObject* m_control;
};

class THCustomCore : public NavigatorCore {
    Q_OBJECT
public:
    using THCoreEvent = std::function<void(THCustomCore* sender)>;
    using TSQLScriptEvent = std::function<void(THCustomCore* sender, QString& SSQL)>;

    enum CoreStateValue { csClosed = 0, csInserting = 1, csEditing = 2, csBrowsing = 3, csQuery = 4 };

    explicit THCustomCore(QObject* parent = nullptr);
    // Every link is unregistered first.
    ~THCustomCore() override;

    virtual TCoreDataSet* DataSet() const = 0;

    int CoreState() const { return m_coreState; }

    // The data source handed to linked controls: the core's own ("DataSource") unless another is set.
    NavigatorDataSource* DataSource() const override { return CoreDataSource(); }
    THDataSource* CoreDataSource() const;
    THDataSource* OwnDataSource() const { return m_ownSource; }
    void setDataSource(THDataSource* source);

    QStringList SQL() const { return m_sql; }
    virtual void setSQL(const QStringList& sql);
    void SetSQL(const QStringList& lines) override { setSQL(lines); }

    bool Active() const;
    void setActive(bool active);
    void Open() override;
    void Close();

    THCustomCore* Master() const { return m_master; }
    // A core cannot be its own master.
    void SetMaster(THCustomCore* master);
    NavigatorCore* MasterCore() const override { return m_master; }
    QString MasterFields() const { return m_masterFields.join(QLatin1Char(';')); }
    void setMasterFields(const QString& fields);
    QString LinkFields() const { return m_linkFields.join(QLatin1Char(';')); }
    void setLinkFields(const QString& fields);
    const QList<THCustomCore*>& Details() const { return m_details; }

    const QList<TCoreDataLink*>& Links() const { return m_links; }
    // A link joins once.
    void RegisterLink(TCoreDataLink* link);
    void UnregisterLink(TCoreDataLink* link);

    TUSERMan* USERMan() const { return m_user; }
    virtual void setUSERMan(TUSERMan* user);
    std::optional<quint8> UserRights() const override;

    bool HasPendingChanges() const override { return false; }

    void First() override;
    void Prior() override;
    void Next() override;
    void Last() override;
    void BeginNewRow() override;
    void BeginEdit() override;
    // The links' checks (in link order), then the data set's post.
    void Post() override;
    void Save() override;
    void Delete() override;
    void Cancel() override;
    void TransactSave() override;
    void TransactDelete() override;
    void TransactCancel() override;
    void DeleteAll();

    void NotifyNewRow() override;
    void NotifySaved() override;
    void EnterQuery() override;
    void EndQuery() override;
    QStringList QueryLines() const override;

    // The detail follows its master's current row (only with MasterFields and LinkFields set).
    virtual void ResyncLink(THCustomCore* master);
    // The follow-up statement without running it.
    QString ResyncText(THCustomCore* master) const;

    // The statement text cut before its first WHERE.
    static QString CutBeforeWhere(const QString& text);

    THCoreEvent OnBeforeSave, OnAfterSave, OnBeforeDelete, OnAfterDelete, OnBeforeCancel, OnAfterCancel,
        OnBeforeTransactSave, OnAfterTransactSave, OnDoneTransactSave, OnBeforeTransactDelete,
        OnAfterTransactDelete, OnDoneTransactDelete, OnBeforeTransactCancel, OnAfterTransactCancel,
        OnDoneTransactCancel;
    TSQLScriptEvent OnSelectRecord, OnResyncLink;

protected:
    // The server side; a core without one has no transactions and nothing to apply.
    virtual bool InTransaction() const { return false; }
    virtual void BeginTransaction() {}
    virtual void Commit() {}
    virtual void Rollback() {}
    virtual void ApplyChanges() {}
    virtual void CancelChanges() {}

    // A subclass calls this once its data set exists, and again when it takes another.
    void dataSetChanged();

private:
    static void fire(const THCoreEvent& event, THCustomCore* self) {
        if (event) event(self);
    }
    // A saving step inside the open transaction, or in one of its own that it commits.
    void transact(const THCoreEvent& before, void (THCustomCore::*step)(), const THCoreEvent& after,
                  const THCoreEvent& done);
    void tellDataSource();
    void tellUser();
    void followMaster();

    THDataSource* m_ownSource;
    QPointer<THDataSource> m_source;
    QStringList m_sql;
    QPointer<THCustomCore> m_master;
    QStringList m_masterFields, m_linkFields;
    QList<THCustomCore*> m_details;
    QList<TCoreDataLink*> m_links;
    QPointer<TUSERMan> m_user;
    QMetaObject::Connection m_userConnection;
    QList<QMetaObject::Connection> m_dataSetConnections;
    int m_coreState = csClosed;
};
