#pragma once
// The remote data set: its SQL runs on the database of its server, its rows arrive PacketRecords
// at a time as the user moves on, and the changes made to them are applied in one go, in one
// transaction, each changed or deleted row found again by the values it was read with.

#include "data/TCoreDataSet.h"

#include <QPointer>
#include <QSqlQuery>
#include <QStringList>

class THrServer;
class TUSERMan;

// A row the database refused while changes were applied.
struct TReconcileError {
    enum Kind { Insert, Update, Delete };
    Kind kind = Update;
    // 1: the row was changed or deleted by someone else since it was read; 9729 / 9996: a
    // duplicate key on insert / on update; otherwise the database's own error number (0 when
    // it has none).
    int code = 0;
    QString message; // the database's text
    QVariantList values;
};

struct TParam {
    QString Name;
    QVariant Value;
};

class THrQuery : public TCoreDataSet {
    Q_OBJECT
public:
    explicit THrQuery(QObject* parent = nullptr);
    ~THrQuery() override;

    QStringList SQL() const { return m_sql; }
    // A new text closes the data set.
    void setSQL(const QStringList& sql);

    THrServer* RemoteServer() const { return m_server; }
    void setRemoteServer(THrServer* server) { m_server = server; }
    // The table the changes are applied to; empty: the first table after FROM.
    QString ProviderName() const { return m_provider; }
    void setProviderName(const QString& name) { m_provider = name; }
    QString UpdateTable() const;
    // Rows fetched per request; less than 1 fetches them all at once.
    int PacketRecords() const { return m_packetRecords; }
    void setPacketRecords(int rows) { m_packetRecords = rows; }
    // Requests for rows made since the last opening.
    int FetchRequests() const { return m_fetchRequests; }

    // The SQL's ":name" parameters, in order of their first appearance.
    QList<TParam>& Params() { return m_params; }
    TParam& ParamByName(const QString& name);

    // Rights are tested before each step when a user manager is set; InQueryEntry tells whether
    // the core is taking query conditions.
    TUSERMan* UserMan() const { return m_user; }
    void setUserMan(TUSERMan* user) { m_user = user; }
    std::function<bool()> InQueryEntry;

    // The SQL with each ":name" as "?" (names in `names`); "::" stands for ":"; quoted text
    // stays as it is.
    static QString ToPlaceholders(const QString& sql, QStringList* names);

    // Sends every cached change. The rows the database refuses are returned (none: all went
    // through). Without an open transaction the changes go in one of their own, all or none;
    // inside one they are forgotten only when it commits.
    QList<TReconcileError> ApplyUpdates();

protected:
    void DoOpen() override;
    void DoClose() override;
    bool FetchMore() override;
    bool AllFetched() const override { return m_allFetched; }
    void CheckInsert() override;
    void CheckEdit() override;
    void CheckDelete() override;
    void CheckPost() override;

private:
    bool applyRow(Row& row, TReconcileError& error, const std::function<void()>& undo);
    void syncParams();
    void drainResult();
    QVariantList readRow() const;

    QStringList m_sql;
    QPointer<THrServer> m_server;
    QString m_provider;
    int m_packetRecords = 5;
    int m_fetchRequests = 0;
    QList<TParam> m_params;
    QPointer<TUSERMan> m_user;
    std::unique_ptr<QSqlQuery> m_query;
    QList<QVariantList> m_drained; // rows read ahead of the user, waiting to be handed out
    QMetaObject::Connection m_drainConnection;
    bool m_allFetched = true;
};
