/*
 * Runs a parameterised query on a server's connection, hands its rows out in packets, and writes
 * cached row changes back as INSERT, UPDATE and DELETE statements. Opening executes the SQL,
 * builds the field list and fetches the first packet; later packets come from the live result or
 * from rows set aside when a transaction began. Saving tries each changed row between savepoints
 * and gathers the refusals. The marks on applied rows are settled only when the server's
 * transaction ends, through callbacks left with the server.
 */
#include "data/THrQuery.h"

#include "data/DataErrors.h"
#include "data/THrServer.h"
#include "data/TUSERMan.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace {

const QString kNoDelete = QStringLiteral("你沒有刪除資料集權限，請洽系統管理員！");
const QString kNoModify = QStringLiteral("你沒有修改資料集權限，請洽系統管理員！");
const QString kNoAdd = QStringLiteral("你沒有新增資料集權限，請洽系統管理員！");

bool isUniqueViolation(const THrServer& server, const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    if (server.IsPostgres()) return code == QLatin1String("23505");
    return code == QLatin1String("2067") || code == QLatin1String("1555");
}

} // namespace

THrQuery::THrQuery(QObject* parent) : TCoreDataSet(parent) {}

THrQuery::~THrQuery() = default;

void THrQuery::setSQL(const QStringList& sql) {
    if (sql == m_sql) return;
    Close();
    m_sql = sql;
    syncParams();
}

// Rebuilds the parameter list from the SQL but carries over values already set under the same
// name: going from :id to :id and :day keeps id's value and adds an empty day. A repeated name
// gets one entry.
void THrQuery::syncParams() {
    QStringList names;
    ToPlaceholders(m_sql.join(QLatin1Char('\n')), &names);
    QList<TParam> params;
    for (const QString& name : names) {
        if (std::any_of(params.cbegin(), params.cend(), [&](const TParam& p) { return p.Name == name; })) continue;
        const auto old = std::find_if(m_params.cbegin(), m_params.cend(), [&](const TParam& p) { return p.Name == name; });
        params.append(old != m_params.cend() ? *old : TParam{name, {}});
    }
    m_params = params;
}

TParam& THrQuery::ParamByName(const QString& name) {
    for (TParam& p : m_params)
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0) return p;
    throw EDatabaseError(QStringLiteral("找不到參數：") + name);
}

// Copies the text character by character; quote holds the open quote mark, or null outside quoted
// text. "A = :id AND B = ':x'" becomes "A = ? AND B = ':x'" with id as the one name. A name used
// twice is listed twice, since each ? needs its own bound value.
QString THrQuery::ToPlaceholders(const QString& sql, QStringList* names) {
    QString out;
    out.reserve(sql.size());
    QChar quote;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            out += c;
            // A doubled quote inside a literal closes it and the next character opens it again, so
            // 'O''Neil' comes through unchanged.
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
            continue;
        }
        if (c != QLatin1Char(':')) {
            out += c;
            continue;
        }
        if (i + 1 < sql.size() && sql[i + 1] == QLatin1Char(':')) {
            out += QLatin1Char(':');
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < sql.size() && (sql[end].isLetterOrNumber() || sql[end] == QLatin1Char('_')))
            ++end;
        if (end == i + 1) {
            out += c;
            continue;
        }
        if (names) names->append(sql.mid(i + 1, end - i - 1));
        out += QLatin1Char('?');
        i = end - 1;
    }
    return out;
}

// Without a provider name, the word after the first FROM is taken, dots included: "SELECT * FROM
// app.ORDERS o" gives app.ORDERS. No match gives an empty string, which applyRow turns into an
// error.
QString THrQuery::UpdateTable() const {
    if (!m_provider.isEmpty()) return m_provider;
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+([A-Za-z_][A-Za-z0-9_.]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = from.match(m_sql.join(QLatin1Char(' ')));
    return m.hasMatch() ? m.captured(1) : QString();
}

void THrQuery::DoOpen() {
    if (!m_server) throw EDatabaseError(QStringLiteral("尚未設定資料庫連結"));
    QSqlDatabase db = m_server->Database();
    if (!db.isOpen()) throw EDatabaseError(QStringLiteral("資料庫未連結"));
    m_query = std::make_unique<QSqlQuery>(db);
    // SQLite steps through its result as rows are asked for; PostgreSQL's driver holds a
    // forward-only result on the connection until it is read to the end, which the next
    // statement would cut short, so there the result is taken whole and handed out in packets.
    m_query->setForwardOnly(m_server->IsSqlite());
    QStringList names;
    const QString sql = ToPlaceholders(m_sql.join(QLatin1Char('\n')), &names);
    if (!m_query->prepare(sql)) {
        const QString message = m_query->lastError().text();
        m_query.reset();
        throw EDatabaseError(message);
    }
    for (const QString& name : names)
        m_query->addBindValue(ParamByName(name).Value);
    if (!m_query->exec()) {
        const QString message = m_query->lastError().text();
        m_query.reset();
        throw EDatabaseError(message);
    }
    const QSqlRecord record = m_query->record();
    QList<TField> fields;
    for (int i = 0; i < record.count(); ++i) {
        TField f;
        f.FieldName = record.fieldName(i);
        f.DataType = static_cast<QMetaType::Type>(record.field(i).metaType().id());
        // Fields of the same name keep what the window set on them (labels, masks, origins).
        for (const TField& old : Fields())
            if (old.FieldName.compare(f.FieldName, Qt::CaseInsensitive) == 0) {
                f.Origin = old.Origin;
                f.DisplayLabel = old.DisplayLabel;
                f.ReadOnly = old.ReadOnly;
                f.EditMask = old.EditMask;
            }
        fields.append(f);
    }
    // The fields must be in place before FetchMore, because readRow takes its column count and
    // types from them.
    SetFields(fields);
    m_drained.clear();
    m_drainConnection = connect(m_server, &THrServer::aboutToBeginTransaction, this, &THrQuery::drainResult);
    m_allFetched = false;
    m_fetchRequests = 0;
    FetchMore();
}

void THrQuery::DoClose() {
    disconnect(m_drainConnection);
    m_query.reset();
    m_drained.clear();
    m_allFetched = true;
}

// Rows set aside by drainResult go first, which keeps the result's order. With packets of 5 and 10
// rows, two calls hand out 5 each and a third finds the end and returns false; with 12 rows the
// third hands out 2 and still returns true.
bool THrQuery::FetchMore() {
    if (m_allFetched) return false;
    ++m_fetchRequests;
    int fetched = 0;
    while (m_packetRecords < 1 || fetched < m_packetRecords) {
        if (!m_drained.isEmpty()) {
            AddFetchedRow(m_drained.takeFirst());
            ++fetched;
            continue;
        }
        if (!m_query || !m_query->next()) {
            m_allFetched = true;
            m_query.reset();
            disconnect(m_drainConnection);
            break;
        }
        AddFetchedRow(readRow());
        ++fetched;
    }
    return fetched > 0;
}

QVariantList THrQuery::readRow() const {
    const int count = FieldCount();
    QVariantList values;
    values.reserve(count);
    for (int i = 0; i < count; ++i) {
        QVariant v = m_query->value(i);
        if (v.isNull()) v = QVariant();
        // SQLite hands out numbers of integer columns as 64-bit; the field says its type.
        if (!v.isNull() && FieldAt(i).IsNumeric() && v.typeId() != FieldAt(i).DataType) {
            // Converted on a copy, since a failed convert would spoil the value; the driver's own
            // value is then kept.
            QVariant converted = v;
            if (converted.convert(QMetaType(FieldAt(i).DataType))) v = converted;
        }
        values.append(v);
    }
    return values;
}

// Runs when the server is about to begin a transaction. m_allFetched stays false, so later
// FetchMore calls go on from m_drained and find the end once it is empty.
void THrQuery::drainResult() {
    if (!m_query) return;
    while (m_query->next())
        m_drained.append(readRow());
    m_query.reset();
}

// The Query right alone is enough to start an insert, but not to post it: with rights 0x08 this
// passes and CheckPost raises kNoAdd.
void THrQuery::CheckInsert() {
    if (m_user && !m_user->CanAdd() && !m_user->CanQuery()) throw EUserRole(kNoAdd);
}

void THrQuery::CheckEdit() {
    if (m_user && !m_user->CanModify()) throw EUserRole(kNoModify);
}

void THrQuery::CheckDelete() {
    if (m_user && !m_user->CanDelete()) throw EUserRole(kNoDelete);
}

void THrQuery::CheckPost() {
    if (!m_user) return;
    const bool inserted = State() == TDataSetState::dsInsert;
    if (inserted && !m_user->CanAdd()) throw EUserRole(kNoAdd);
    if (!inserted && !m_user->CanModify()) throw EUserRole(kNoModify);
    // A user with the Query right is also refused while InQueryEntry answers true, even with all
    // other rights, so typed conditions are not posted as a row.
    if ((!m_user->CanAdd() && !m_user->CanModify()) ||
        (m_user->CanQuery() && InQueryEntry && InQueryEntry()))
        throw EUserRole(kNoModify);
}

QList<TReconcileError> THrQuery::ApplyUpdates() {
    Post();
    QList<TReconcileError> errors;
    if (!ChangesPending()) return errors;
    if (!m_server) throw EDatabaseError(QStringLiteral("尚未設定資料庫連結"));
    // Only a transaction begun here is committed or rolled back here; one opened by a caller is
    // left for that caller to end.
    const bool own = !m_server->InTransaction();
    if (own) m_server->BeginTransaction();
    QSqlQuery savepoint(m_server->Database());
    for (const RowPtr& row : ChangeLog()) {
        // Already sent by an earlier call inside the same open transaction; sending it again would
        // repeat the change.
        if (row->applied) continue;
        // Each row on its own: a refused row is undone alone, and the others are still tried so
        // that every refusal is reported at once.
        if (!savepoint.exec(QStringLiteral("SAVEPOINT kvr_row"))) {
            const QString message = savepoint.lastError().text();
            if (own) m_server->Rollback();
            ForgetApplied();
            throw EDatabaseError(message);
        }
        TReconcileError error;
        const bool applied = applyRow(*row, error, [&savepoint] {
            savepoint.exec(QStringLiteral("ROLLBACK TO SAVEPOINT kvr_row"));
        });
        // Rolling back to a savepoint leaves it in place, so it is released after a refused row as
        // well as after an applied one.
        savepoint.exec(QStringLiteral("RELEASE SAVEPOINT kvr_row"));
        if (applied)
            row->applied = true;
        else
            errors.append(error);
    }
    if (!errors.isEmpty()) {
        // All or nothing: the rows that went through are taken back with the refused ones, and
        // every change stays cached for another try.
        if (own)
            m_server->Rollback();
        ForgetApplied();
        return errors;
    }
    // Registered before Commit, which runs these callbacks as it ends the transaction. In a
    // caller's transaction they wait for its end, and the guarded pointer covers a data set
    // destroyed by then.
    QPointer<THrQuery> self(this);
    m_server->whenCommitted([self] { if (self) self->MergeApplied(); },
                            [self] { if (self) self->ForgetApplied(); });
    if (own) {
        try {
            m_server->Commit();
        } catch (...) {
            ForgetApplied();
            throw;
        }
    }
    return errors;
}

// Builds and runs the one statement the row's state calls for. True means applied or nothing to
// send; false means refused, with error filled in and undo already called, so the next row can
// still be tried.
bool THrQuery::applyRow(Row& row, TReconcileError& error, const std::function<void()>& undo) {
    const QString table = UpdateTable();
    if (table.isEmpty()) throw EDatabaseError(QStringLiteral("無法得知要更新的資料表"));
    QSqlDatabase db = m_server->Database();
    QSqlDriver* driver = db.driver();
    auto column = [&](int i) {
        const TField& f = FieldAt(i);
        QString name = f.Origin.isEmpty() ? f.FieldName : f.Origin.section(QLatin1Char('.'), -1);
        return driver->escapeIdentifier(name, QSqlDriver::FieldName);
    };
    QSqlQuery q(db);
    QVariantList binds;
    // A null needs IS NULL, as "= ?" does not match one. Original values (7, null) in ID and NAME
    // give ID = ? AND NAME IS NULL, with 7 as the only bind.
    auto whereOriginal = [&](const QVariantList& original) {
        QStringList terms;
        for (int i = 0; i < FieldCount(); ++i) {
            if (original.value(i).isNull()) {
                terms << column(i) + QStringLiteral(" IS NULL");
            } else {
                terms << column(i) + QStringLiteral(" = ?");
                binds << original.value(i);
            }
        }
        return terms.join(QStringLiteral(" AND "));
    };
    QString sql;
    const QVariantList& original = row.status == RowStatus::Unchanged ? row.values : row.original;
    if (row.deleted) {
        // Inserted and deleted again before being saved: the database has no such row to delete.
        if (row.status == RowStatus::Inserted) return true;
        error.kind = TReconcileError::Delete;
        sql = QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + whereOriginal(original);
    } else if (row.status == RowStatus::Inserted) {
        error.kind = TReconcileError::Insert;
        QStringList columns, marks;
        for (int i = 0; i < FieldCount(); ++i) {
            if (FieldAt(i).ReadOnly) continue;
            columns << column(i);
            marks << QStringLiteral("?");
            binds << row.values.value(i);
        }
        sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
              QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    } else {
        error.kind = TReconcileError::Update;
        QStringList sets;
        for (int i = 0; i < FieldCount(); ++i) {
            const QVariant& now = row.values.value(i);
            const QVariant& was = original.value(i);
            // A change between null and a value counts even where the two compare equal.
            if (FieldAt(i).ReadOnly || (now == was && now.isNull() == was.isNull())) continue;
            sets << column(i) + QStringLiteral(" = ?");
            binds << now;
        }
        if (sets.isEmpty()) return true;
        // The new values are already in binds when whereOriginal adds the old ones, matching the
        // order of the marks: SET first, then WHERE.
        sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
              QStringLiteral(" WHERE ") + whereOriginal(original);
    }
    error.values = row.values;
    if (!q.prepare(sql)) {
        undo();
        error.code = q.lastError().nativeErrorCode().toInt();
        error.message = q.lastError().databaseText();
        return false;
    }
    for (const QVariant& v : binds)
        q.addBindValue(v);
    if (!q.exec()) {
        const QSqlError e = q.lastError();
        // Taken back while the statement still exists: PostgreSQL frees it only outside a
        // failed transaction.
        undo();
        error.message = e.databaseText();
        if (isUniqueViolation(*m_server, e))
            error.code = error.kind == TReconcileError::Insert ? 9729 : 9996;
        else
            error.code = e.nativeErrorCode().toInt();
        return false;
    }
    // The WHERE clause holds the values as read, so zero rows means the row has since changed or
    // gone. An insert has no such clause to miss.
    if (error.kind != TReconcileError::Insert && q.numRowsAffected() == 0) {
        undo();
        error.code = 1;
        error.message = QStringLiteral("資料已被其他使用者異動");
        return false;
    }
    return true;
}
