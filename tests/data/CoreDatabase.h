#pragma once
// A scratch database for the core's tests: SQLite in a temporary file always, PostgreSQL when the
// environment names a server (PGHOST, PGPORT, PGUSER, PGDATABASE), each test in a schema of its
// own there. Two connections, so that a test can play a second user.

#include "data/THrCore.h"
#include "data/THrServer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

enum class Backend { Sqlite, Postgres };

std::string backendName(const ::testing::TestParamInfo<Backend>& info);
const char* backendName(Backend backend);
inline const auto kBackends = ::testing::Values(Backend::Sqlite, Backend::Postgres);

class CoreDatabase : public ::testing::Test {
public:
    virtual Backend backend() const = 0;

protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Runs a statement on the second connection (another user); fails the test on error.
    void other(const QString& sql);
    // A number read on the second connection.
    int otherCount(const QString& sql);
    // A core on the first connection, reading `sql`.
    std::unique_ptr<THrCore> makeCore(const QString& name, const QString& sql);

public:
    std::unique_ptr<THrServer> server;
    std::unique_ptr<THrServer> second;

private:
    QTemporaryDir m_dir;
    QString m_schema;
};

// The tables of the tests: applicants and their premises, without a tie between them in the
// database (a detail is saved before its master's row).
inline const char* kApplicantTable =
    "CREATE TABLE applicant (ban VARCHAR(8) NOT NULL PRIMARY KEY, name VARCHAR(60), addr VARCHAR(100), "
    "regdate CHAR(7), staff INTEGER)";
inline const char* kPremisesTable =
    "CREATE TABLE premises (ban VARCHAR(8) NOT NULL, name VARCHAR(60) NOT NULL, addr VARCHAR(100), "
    "expiry CHAR(7), PRIMARY KEY (ban, name))";

// A test of the core on one backend, the parameter.
class CoreDatabaseTest : public CoreDatabase, public ::testing::WithParamInterface<Backend> {
public:
    Backend backend() const override { return GetParam(); }
};
