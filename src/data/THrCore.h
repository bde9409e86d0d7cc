#pragma once
// The core of a remote data set: its query, the database it is read from and written to, and the
// report of the rows the database refused when the changes were applied.

#include "data/THCustomCore.h"
#include "data/THrQuery.h"

class THrServer;

class THrCore : public THCustomCore {
    Q_OBJECT
public:
    // Without a query of its own making, the core makes one named "DataSet".
    explicit THrCore(QObject* parent = nullptr);

    THrQuery* Query() const { return m_query; }
    TCoreDataSet* DataSet() const override { return m_query; }
    // Another query; none gives the core's own back.
    void setDataSet(THrQuery* query);

    THrServer* RemoteServer() const { return m_server; }
    void setRemoteServer(THrServer* server);
    int PacketRecords() const { return m_query->PacketRecords(); }
    void setPacketRecords(int rows) { m_query->setPacketRecords(rows); }
    QString ProviderName() const { return m_query->ProviderName(); }
    void setProviderName(const QString& name) { m_query->setProviderName(name); }

    void setSQL(const QStringList& sql) override;
    void setUSERMan(TUSERMan* user) override;

    // Cached changes, or a row in edit or insert.
    bool HasPendingChanges() const override;

    // One call per refused row. Unset, each is shown in an error box with OK.
    std::function<void(THrCore* sender, const TReconcileError& error)> OnReconcileError;
    // The text a refused row is reported with.
    static QString ReconcileMessage(const TReconcileError& error);

protected:
    bool InTransaction() const override;
    void BeginTransaction() override;
    void Commit() override;
    void Rollback() override;
    // Refused rows are reported one by one, then "資料異動失敗!!! (" + the core's name + ")" is raised.
    void ApplyChanges() override;
    void CancelChanges() override;

private:
    void bindQuery();

    THrQuery* m_ownQuery;
    QPointer<THrQuery> m_query;
    QPointer<THrServer> m_server;
};
