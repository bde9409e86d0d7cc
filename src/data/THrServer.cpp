/*
 * Opens or adopts one named Qt SQL connection and keeps a single transaction on it that several
 * data sets can save through. Beginning announces itself first, so that open results can be read
 * to their end. Callers then queue pairs of callbacks with whenCommitted, and finish runs one side
 * of each pair when the transaction commits or rolls back. The settings and password helpers serve
 * the constructor that opens the connection.
 */
#include "data/THrServer.h"

#include "data/DataErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

TConnectionSettings TConnectionSettings::read(QSettings& settings, const QString& defaultFile) {
    TConnectionSettings s;
    settings.beginGroup(QStringLiteral("Database"));
    const QString driver = settings.value(QStringLiteral("Driver"), QStringLiteral("sqlite")).toString().trimmed();
    // Driver names are matched without regard to case; anything other than these two spellings
    // selects SQLite.
    s.Driver = driver.compare(QLatin1String("postgres"), Qt::CaseInsensitive) == 0 ||
                       driver.compare(QLatin1String("QPSQL"), Qt::CaseInsensitive) == 0
                   ? QStringLiteral("QPSQL")
                   : QStringLiteral("QSQLITE");
    s.File = settings.value(QStringLiteral("File"), defaultFile).toString();
    s.Host = settings.value(QStringLiteral("Host")).toString();
    s.Port = settings.value(QStringLiteral("Port"), 5432).toInt();
    s.Database = settings.value(QStringLiteral("Name")).toString();
    s.User = settings.value(QStringLiteral("User")).toString();
    s.PasswordFile = settings.value(QStringLiteral("PasswordFile")).toString();
    settings.endGroup();
    return s;
}

QString THrServer::readPasswordFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) throw EDatabaseError(QStringLiteral("找不到密碼檔：") + path);
    const auto loose = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                       QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // One group or other bit is enough to refuse: 0640 fails through ReadGroup, 0600 passes.
    if (info.permissions() & loose)
        throw EDatabaseError(QStringLiteral("密碼檔只能由擁有者讀取（權限 0600）：") + path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw EDatabaseError(QStringLiteral("無法讀取密碼檔：") + path);
    // Only the line ending is taken off, so spaces in the password count.
    return QString::fromUtf8(file.readLine(4096)).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
}

THrServer::THrServer(const TConnectionSettings& settings, const QString& connectionName, QObject* parent)
    : QObject(parent), m_connection(connectionName), m_ownsConnection(true) {
    QSqlDatabase db = QSqlDatabase::addDatabase(settings.Driver, connectionName);
    if (settings.IsPostgres()) {
        db.setHostName(settings.Host);
        db.setPort(settings.Port);
        db.setDatabaseName(settings.Database);
        db.setUserName(settings.User);
        if (!settings.PasswordFile.isEmpty()) db.setPassword(readPasswordFile(settings.PasswordFile));
    } else {
        db.setDatabaseName(settings.File);
    }
    if (!db.open()) {
        const QString message = db.lastError().text();
        // The local handle is let go before removeDatabase, which expects no QSqlDatabase of that
        // connection to be in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        m_ownsConnection = false;
        throw EDatabaseError(QStringLiteral("無法連結資料庫：") + message);
    }
    if (settings.IsPostgres()) {
        // Conditions quote text the standard way (inner quotes doubled, backslashes plain).
        QSqlQuery(db).exec(QStringLiteral("SET standard_conforming_strings = on"));
    } else {
        // Another copy of the window may be writing; wait for it instead of failing at once. With
        // a write-ahead log, a copy still reading does not hold up another one's commit.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
        QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    }
}

THrServer::THrServer(const QString& connectionName, QObject* parent)
    : QObject(parent), m_connection(connectionName) {}

THrServer::~THrServer() {
    // Goes straight to the driver instead of through Rollback, so the waiting callbacks are not
    // run during destruction.
    if (m_inTransaction) Database().rollback();
    if (m_ownsConnection) {
        { QSqlDatabase db = QSqlDatabase::database(m_connection, false); db.close(); }
        QSqlDatabase::removeDatabase(m_connection);
    }
}

QSqlDatabase THrServer::Database() const {
    // The false keeps Qt from opening a closed connection by itself; callers get it as not open.
    return QSqlDatabase::database(m_connection, false);
}

bool THrServer::IsSqlite() const {
    return Database().driverName() == QLatin1String("QSQLITE");
}

bool THrServer::IsPostgres() const {
    return Database().driverName() == QLatin1String("QPSQL");
}

void THrServer::BeginTransaction() {
    if (m_inTransaction) return;
    // The signal goes out before the driver's begin, and the flag is set only after that succeeds,
    // so a failure leaves no transaction recorded.
    emit aboutToBeginTransaction();
    QSqlDatabase db = Database();
    if (!db.transaction()) throw EDatabaseError(db.lastError().text());
    m_inTransaction = true;
}

void THrServer::Commit() {
    if (!m_inTransaction) return;
    QSqlDatabase db = Database();
    if (!db.commit()) {
        // The text is taken before Rollback, which can replace the driver's last error. Rollback
        // also runs the rollback side of the waiting callbacks before the exception leaves.
        const QString message = db.lastError().text();
        Rollback();
        throw EDatabaseError(message);
    }
    finish(true);
}

void THrServer::Rollback() {
    if (!m_inTransaction) return;
    Database().rollback();
    finish(false);
}

void THrServer::finish(bool committed) {
    // State is cleared before the callbacks run: one that calls whenCommitted again is served at
    // once, and one that begins a transaction does not add to the list being walked.
    m_inTransaction = false;
    const auto pending = std::exchange(m_pending, {});
    for (const auto& [onCommit, onRollback] : pending) {
        if (committed && onCommit) onCommit();
        if (!committed && onRollback) onRollback();
    }
}

void THrServer::whenCommitted(std::function<void()> onCommit, std::function<void()> onRollback) {
    if (!m_inTransaction) {
        if (onCommit) onCommit();
        return;
    }
    m_pending.append({std::move(onCommit), std::move(onRollback)});
}
