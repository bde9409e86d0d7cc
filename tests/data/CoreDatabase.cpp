/*
 * Gives each test fresh tables on the chosen backend and two open connections to them. SetUp()
 * opens both servers with the same settings, makes a schema of its own on PostgreSQL and creates
 * the tables; TearDown() drops that schema before it closes the connections. Cores from makeCore()
 * work on the first connection, while other() and otherCount() use the second to act as another
 * user.
 */
#include "data/CoreDatabase.h"

#include "data/DataErrors.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

const char* backendName(Backend backend) {
    return backend == Backend::Sqlite ? "SQLite" : "PostgreSQL";
}

std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return backendName(info.param);
}

namespace {

// Grows through the whole run, so no two tests in it share a connection name or a schema name.
int g_connections = 0;

// ASSERT_TRUE leaves only this helper, so a caller that must stop after a failed statement has to
// ask HasFatalFailure().
void run(THrServer& server, const QString& sql) {
    QSqlQuery q(server.Database());
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

} // namespace

void CoreDatabase::SetUp() {
    TConnectionSettings settings;
    if (backend() == Backend::Postgres) {
        if (qEnvironmentVariableIsEmpty("PGHOST"))
            GTEST_SKIP() << "no PostgreSQL server named (PGHOST is not set); scripts/test.sh starts one";
        settings.Driver = QStringLiteral("QPSQL");
        settings.Host = qEnvironmentVariable("PGHOST");
        // A PGPORT that is unset, not a number or 0 reads as 0 and gives way to PostgreSQL's usual
        // port.
        settings.Port = qEnvironmentVariableIntValue("PGPORT") ? qEnvironmentVariableIntValue("PGPORT") : 5432;
        settings.User = qEnvironmentVariable("PGUSER");
        settings.Database = qEnvironmentVariable("PGDATABASE", QStringLiteral("postgres"));
    } else {
        ASSERT_TRUE(m_dir.isValid());
        settings.File = m_dir.filePath(QStringLiteral("core.sqlite"));
    }
    const QString base = QStringLiteral("core-test-%1").arg(++g_connections);
    try {
        server = std::make_unique<THrServer>(settings, base + QStringLiteral("-a"));
        second = std::make_unique<THrServer>(settings, base + QStringLiteral("-b"));
    } catch (const EDatabaseError& e) {
        // A PostgreSQL server that cannot be reached skips the test, unless KVR_PG_REQUIRED is
        // set; then it fails, as a SQLite error does.
        if (backend() == Backend::Postgres && qEnvironmentVariableIsEmpty("KVR_PG_REQUIRED"))
            GTEST_SKIP() << "PostgreSQL at " << settings.Host.toStdString() << " not reachable: " << e.what();
        FAIL() << e.what();
    }
    if (backend() == Backend::Postgres) {
        m_schema = QStringLiteral("kvr_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(g_connections);
        run(*server, QStringLiteral("CREATE SCHEMA ") + m_schema);
        // search_path belongs to one connection, so each sets it for itself; the tests name their
        // tables without a schema.
        run(*server, QStringLiteral("SET search_path TO ") + m_schema);
        run(*second, QStringLiteral("SET search_path TO ") + m_schema);
    }
    run(*server, QString::fromLatin1(kApplicantTable));
    run(*server, QString::fromLatin1(kPremisesTable));
}

void CoreDatabase::TearDown() {
    if (server && !m_schema.isEmpty()) {
        // An open transaction would take the DROP below with it when the connection closes, and a
        // failed one refuses any statement until it is rolled back.
        if (server->InTransaction()) server->Rollback();
        QSqlQuery(server->Database()).exec(QStringLiteral("DROP SCHEMA ") + m_schema + QStringLiteral(" CASCADE"));
    }
    second.reset();
    server.reset();
}

void CoreDatabase::other(const QString& sql) {
    run(*second, sql);
}

int CoreDatabase::otherCount(const QString& sql) {
    QSqlQuery q(second->Database());
    if (!q.exec(sql) || !q.next()) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return -1;
    }
    const int n = q.value(0).toInt();
    q.finish();
    return n;
}

std::unique_ptr<THrCore> CoreDatabase::makeCore(const QString& name, const QString& sql) {
    auto core = std::make_unique<THrCore>();
    core->setObjectName(name);
    core->setRemoteServer(server.get());
    core->setSQL({sql});
    return core;
}
