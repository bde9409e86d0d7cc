#pragma once
// The database the remote data sets are filled from and write back to: one Qt SQL connection,
// SQLite (a file, the default) or PostgreSQL (a server for many users), and the one transaction
// that the cores' saving steps share on it.

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <functional>

class QSettings;

// Where the database lies. The password is never part of these settings: PostgreSQL takes it
// from PasswordFile (a file only its owner may read) or, without one, from libpq's own password
// file (PGPASSFILE, else ~/.pgpass).
struct TConnectionSettings {
    QString Driver = QStringLiteral("QSQLITE"); // QSQLITE or QPSQL
    QString File;                               // SQLite: the database file
    QString Host, Database, User;               // PostgreSQL
    int Port = 5432;
    QString PasswordFile;

    bool IsPostgres() const { return Driver == QLatin1String("QPSQL"); }

    // The [Database] group of a settings file: Driver (sqlite or postgres), File, Host, Port,
    // Name, User, PasswordFile.
    static TConnectionSettings read(QSettings& settings, const QString& defaultFile);
};

class THrServer : public QObject {
    Q_OBJECT
public:
    // Opens the connection `connectionName`; failure raises EDatabaseError with the driver's
    // message.
    THrServer(const TConnectionSettings& settings, const QString& connectionName, QObject* parent = nullptr);
    // Takes a connection opened elsewhere.
    THrServer(const QString& connectionName, QObject* parent = nullptr);
    ~THrServer() override;

    QSqlDatabase Database() const;
    QString ConnectionName() const { return m_connection; }
    bool IsSqlite() const;
    bool IsPostgres() const;

    // One transaction at a time; every saving step joins the one that is open.
    bool InTransaction() const { return m_inTransaction; }
    void BeginTransaction();
    void Commit();
    void Rollback();

    // Work that must wait for the open transaction to end: the data sets forget their applied
    // changes only when they are committed, and keep them for another try when rolled back.
    // Without an open transaction the commit side runs at once.
    void whenCommitted(std::function<void()> onCommit, std::function<void()> onRollback);

    // The password of a password file: the first line. A file that its group or others may
    // read is refused, as libpq refuses such a ~/.pgpass.
    static QString readPasswordFile(const QString& path);

signals:
    // A transaction is about to begin: a result still being read on this connection must be read
    // to its end first, or SQLite could not write on it.
    void aboutToBeginTransaction();

private:
    void finish(bool committed);

    QString m_connection;
    bool m_ownsConnection = false;
    bool m_inTransaction = false;
    QList<std::pair<std::function<void()>, std::function<void()>>> m_pending;
};
