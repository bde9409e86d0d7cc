/*
 * Gives the core its server side: a THrQuery as data set and a THrServer for transactions. The
 * core has a query of its own and can be handed another; bindQuery passes server, user, query
 * state and SQL to whichever is current. The steps of THCustomCore then reach the server through
 * the overridden transaction and apply methods.
 */
#include "data/THrCore.h"

#include "base/MessageProvider.h"
#include "data/DataErrors.h"
#include "data/THrServer.h"
#include "data/TUSERMan.h"

#include <QApplication>

THrCore::THrCore(QObject* parent) : THCustomCore(parent), m_ownQuery(new THrQuery(this)) {
    m_ownQuery->setObjectName(QStringLiteral("DataSet"));
    m_query = m_ownQuery;
    bindQuery();
}

void THrCore::setDataSet(THrQuery* query) {
    // Null means going back to the core's own query, so m_query is set after every call.
    if (!query) query = m_ownQuery;
    if (m_query == query) return;
    m_query = query;
    if (query != m_ownQuery)
        connect(query, &QObject::destroyed, this, [this] { setDataSet(nullptr); });
    bindQuery();
}

void THrCore::bindQuery() {
    m_query->setRemoteServer(m_server);
    m_query->setUserMan(USERMan());
    m_query->InQueryEntry = [this] { return CoreState() == csQuery; };
    if (!SQL().isEmpty()) m_query->setSQL(SQL());
    // Comes last, so the links are told of a query that already has its server, user and SQL.
    dataSetChanged();
}

void THrCore::setRemoteServer(THrServer* server) {
    m_server = server;
    m_query->setRemoteServer(server);
}

void THrCore::setSQL(const QStringList& sql) {
    THCustomCore::setSQL(sql);
    m_query->setSQL(sql);
}

void THrCore::setUSERMan(TUSERMan* user) {
    // The query gets the user first, because the base method tells the links at once.
    m_query->setUserMan(user);
    THCustomCore::setUSERMan(user);
}

bool THrCore::HasPendingChanges() const {
    return m_query->ChangesPending() || m_query->IsEditing();
}

bool THrCore::InTransaction() const {
    // Without a server this is false, and the transaction steps then do nothing.
    return m_server && m_server->InTransaction();
}

void THrCore::BeginTransaction() {
    if (m_server) m_server->BeginTransaction();
}

void THrCore::Commit() {
    if (m_server) m_server->Commit();
}

void THrCore::Rollback() {
    if (m_server) m_server->Rollback();
}

QString THrCore::ReconcileMessage(const TReconcileError& error) {
    switch (error.code) {
    case 1: return QStringLiteral("資料已被其他使用者異動,資料無法更新,");
    case 9729: return QStringLiteral("鍵值重覆,資料無法新增！");
    case 9996: return QStringLiteral("鍵值重覆,資料無法更新！");
    default:
        return QStringLiteral("錯誤訊息：") + error.message + QLatin1Char('\n') + QStringLiteral("錯誤代號：") +
               QString::number(error.code);
    }
}

// Reports each error before throwing once; the exception makes transact roll back.
void THrCore::ApplyChanges() {
    const QList<TReconcileError> errors = m_query->ApplyUpdates();
    if (errors.isEmpty()) return;
    for (const TReconcileError& error : errors) {
        if (OnReconcileError)
            OnReconcileError(this, error);
        else
            showMessage(QApplication::activeWindow(), MessageKind::Error, ReconcileMessage(error), QMessageBox::Ok);
    }
    throw EDatabaseError(QStringLiteral("資料異動失敗!!! (") + objectName() + QLatin1Char(')'));
}

void THrCore::CancelChanges() {
    m_query->CancelUpdates();
}
