/*
 * Runs the life of a data set for a window: opening, editing, saving, deleting, cancelling and
 * querying, with details and linked controls kept in step. Controls join through TCoreDataLink and
 * are told of source, user, query and row events by its callbacks, while THDataSource passes the
 * data set's signals and calls on to them. A scroll in the master makes each detail rebuild its
 * statement and reopen. The Transact methods wrap the plain steps, whose server side is left to
 * virtual methods that do nothing here. m_coreState is kept beside the data set's own state,
 * because csQuery exists only in the core.
 */
#include "data/THCustomCore.h"

#include "controls/THInqueryLink.h"
#include "data/DataErrors.h"
#include "data/TSQLScript.h"
#include "data/TUSERMan.h"

#include <QCursor>
#include <QGuiApplication>

// --- data source

THDataSource::THDataSource(QObject* parent) : NavigatorDataSource(parent) {
    setObjectName(QStringLiteral("DataSource"));
}

void THDataSource::setDataSet(TCoreDataSet* dataSet) {
    if (m_dataSet == dataSet) return;
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_dataSet = dataSet;
    if (dataSet) {
        m_connections << connect(dataSet, &TCoreDataSet::dataChanged, this, &NavigatorDataSource::dataChanged);
        m_connections << connect(dataSet, &TCoreDataSet::stateChanged, this, &NavigatorDataSource::editingChanged);
        m_connections << connect(dataSet, &TCoreDataSet::activeChanged, this, &NavigatorDataSource::activeChanged);
        // What is left to save decides OK and Cancel as much as the editing does.
        m_connections << connect(dataSet, &TCoreDataSet::changesChanged, this, &NavigatorDataSource::editingChanged);
    }
    // Sent for a null data set too, so that listeners read the source again and find it closed.
    emit activeChanged();
}

bool THDataSource::IsOpen() const { return m_dataSet && m_dataSet->Active(); }
TDataSetState THDataSource::State() const { return m_dataSet ? m_dataSet->State() : TDataSetState::dsInactive; }
// Without a data set both ends are reported as reached, which leaves no direction to move in.
bool THDataSource::Bof() const { return !m_dataSet || m_dataSet->Bof(); }
bool THDataSource::Eof() const { return !m_dataSet || m_dataSet->Eof(); }
bool THDataSource::CanModify() const { return m_dataSet && m_dataSet->CanModify(); }
bool THDataSource::Modified() const { return m_dataSet && m_dataSet->Modified(); }
void THDataSource::First() { if (m_dataSet) m_dataSet->First(); }
void THDataSource::Prior() { if (m_dataSet) m_dataSet->Prior(); }
void THDataSource::Next() { if (m_dataSet) m_dataSet->Next(); }
void THDataSource::Last() { if (m_dataSet) m_dataSet->Last(); }
void THDataSource::Insert() { if (m_dataSet) m_dataSet->Insert(); }
void THDataSource::Edit() { if (m_dataSet) m_dataSet->Edit(); }
void THDataSource::Post() { if (m_dataSet) m_dataSet->Post(); }
void THDataSource::Cancel() { if (m_dataSet) m_dataSet->Cancel(); }
void THDataSource::Delete() { if (m_dataSet) m_dataSet->Delete(); }
QVariantList THDataSource::FieldValues() const { return m_dataSet ? m_dataSet->Values() : QVariantList(); }
void THDataSource::SetFieldValues(const QVariantList& values) {
    if (m_dataSet) m_dataSet->SetValues(values);
}

// --- link

TCoreDataLink::~TCoreDataLink() {
    if (m_core) m_core->UnregisterLink(this);
}

// UnregisterLink clears m_core and RegisterLink sets it again. Passing null only leaves the old
// core.
void TCoreDataLink::setCore(THCustomCore* core) {
    if (m_core == core) return;
    if (m_core) m_core->UnregisterLink(this);
    if (core) core->RegisterLink(this);
}

// --- core

THCustomCore::THCustomCore(QObject* parent) : NavigatorCore(parent), m_ownSource(new THDataSource(this)) {}

THCustomCore::~THCustomCore() {
    // Links and details may outlive the core. Clearing their back pointers here keeps their own
    // destructors from calling into it.
    for (TCoreDataLink* link : std::exchange(m_links, {}))
        link->m_core = nullptr;
    for (THCustomCore* detail : std::exchange(m_details, {}))
        detail->m_master = nullptr;
    // The master holds its details as plain pointers, so a detail has to take itself off the list
    // before it goes.
    if (m_master) m_master->m_details.removeAll(this);
}

// m_source is a QPointer and is already null when the source emits destroyed, so the
// tellDataSource connected to that signal hands out the own source.
THDataSource* THCustomCore::CoreDataSource() const {
    return m_source ? m_source.data() : m_ownSource;
}

void THCustomCore::setDataSource(THDataSource* source) {
    // The own source counts as no source set, so m_source only ever holds a foreign one.
    if (source == m_ownSource) source = nullptr;
    if (m_source == source) return;
    if (m_source) disconnect(m_source, &QObject::destroyed, this, nullptr);
    m_source = source;
    if (source) {
        source->setDataSet(DataSet());
        // Removed from the window: the own data source takes over.
        connect(source, &QObject::destroyed, this, [this] { tellDataSource(); });
    }
    tellDataSource();
}

void THCustomCore::tellDataSource() {
    emit dataSourceChanged();
    for (TCoreDataLink* link : m_links)
        if (link->OnDataSourceChanged) link->OnDataSourceChanged(CoreDataSource());
}

// Both sources get the new data set before tellDataSource runs, so a link that looks up its field
// in the callback finds it in the new set. The old connections go first, or a repeated call would
// handle each signal twice.
void THCustomCore::dataSetChanged() {
    for (const auto& c : m_dataSetConnections)
        disconnect(c);
    m_dataSetConnections.clear();
    TCoreDataSet* ds = DataSet();
    m_ownSource->setDataSet(ds);
    if (m_source) m_source->setDataSet(ds);
    if (ds) {
        m_dataSetConnections << connect(ds, &TCoreDataSet::activeChanged, this, [this] {
            if (DataSet()->Active()) {
                // Covers a data set opened directly and not through Open. A state other than
                // csClosed, such as csQuery, is kept.
                if (m_coreState == csClosed) m_coreState = csBrowsing;
                return;
            }
            m_coreState = csClosed;
            for (THCustomCore* detail : m_details)
                detail->Close();
        });
        m_dataSetConnections << connect(ds, &TCoreDataSet::scrolled, this, [this] { followMaster(); });
        // A post or cancel made on the data set itself, for instance through the data source, also
        // ends csInserting or csEditing here. csQuery is not touched.
        m_dataSetConnections << connect(ds, &TCoreDataSet::stateChanged, this, [this] {
            if (DataSet()->State() == TDataSetState::dsBrowse &&
                (m_coreState == csInserting || m_coreState == csEditing))
                m_coreState = csBrowsing;
        });
        m_dataSetConnections << connect(ds, &QObject::destroyed, this, [this] { m_coreState = csClosed; });
    }
    tellDataSource();
}

void THCustomCore::followMaster() {
    for (THCustomCore* detail : m_details)
        detail->ResyncLink(this);
}

void THCustomCore::setSQL(const QStringList& sql) {
    m_sql = sql;
}

bool THCustomCore::Active() const {
    return DataSet() && DataSet()->Active();
}

void THCustomCore::setActive(bool active) {
    if (active)
        Open();
    else
        Close();
}

void THCustomCore::Open() {
    if (!DataSet()) return;
    DataSet()->Open();
    // Set only after the data set has opened; when Open throws, the state stays as it was.
    m_coreState = csBrowsing;
}

void THCustomCore::Close() {
    if (DataSet()) DataSet()->Close();
    m_coreState = csClosed;
}

namespace {
// Splits at semicolons, trims each name and drops empty parts: "NO; DEPT;" gives "NO" and "DEPT".
QStringList fieldList(const QString& fields) {
    QStringList list;
    for (const QString& f : fields.split(QLatin1Char(';')))
        if (!f.trimmed().isEmpty()) list << f.trimmed();
    return list;
}
} // namespace

void THCustomCore::setMasterFields(const QString& fields) { m_masterFields = fieldList(fields); }
void THCustomCore::setLinkFields(const QString& fields) { m_linkFields = fieldList(fields); }

// The detail leaves its old master's list before it joins the new one, so it is never followed up
// by two masters. Null only detaches it.
void THCustomCore::SetMaster(THCustomCore* master) {
    if (master == this) throw EDatabaseError(QStringLiteral("資料核心不可以自己為主檔"));
    if (m_master == master) return;
    if (m_master) m_master->m_details.removeAll(this);
    m_master = master;
    if (master) master->m_details.append(this);
}

void THCustomCore::RegisterLink(TCoreDataLink* link) {
    if (!link || m_links.contains(link)) return;
    if (link->m_core && link->m_core != this) link->m_core->UnregisterLink(link);
    m_links.append(link);
    link->m_core = this;
    // A link that joins late is told the present source and user at once, since the next change
    // may never come.
    if (link->OnDataSourceChanged) link->OnDataSourceChanged(CoreDataSource());
    if (link->OnUserChanged) link->OnUserChanged(m_user);
}

void THCustomCore::UnregisterLink(TCoreDataLink* link) {
    if (!link) return;
    m_links.removeAll(link);
    if (link->m_core == this) link->m_core = nullptr;
}

void THCustomCore::setUSERMan(TUSERMan* user) {
    if (m_user == user) return;
    if (m_userConnection) disconnect(m_userConnection);
    m_user = user;
    if (user) {
        m_userConnection = connect(user, &TUSERMan::rightsChanged, this, [this] { tellUser(); });
        // m_user is a QPointer and already null when destroyed arrives, so the links are told that
        // there is no user.
        connect(user, &QObject::destroyed, this, [this] { tellUser(); });
    }
    tellUser();
}

void THCustomCore::tellUser() {
    emit userChanged();
    for (TCoreDataLink* link : m_links)
        if (link->OnUserChanged) link->OnUserChanged(m_user);
}

std::optional<quint8> THCustomCore::UserRights() const {
    // No user manager gives no value at all, which a caller can tell apart from rights of 0.
    if (!m_user) return std::nullopt;
    return m_user->Rights();
}

void THCustomCore::First() { if (DataSet()) DataSet()->First(); }
void THCustomCore::Prior() { if (DataSet()) DataSet()->Prior(); }
void THCustomCore::Next() { if (DataSet()) DataSet()->Next(); }
void THCustomCore::Last() { if (DataSet()) DataSet()->Last(); }

void THCustomCore::BeginNewRow() {
    if (!DataSet()) return;
    DataSet()->Insert();
    m_coreState = csInserting;
    // A detail's new row belongs to its master's current row.
    if (m_master && m_master->DataSet() && m_masterFields.size() == m_linkFields.size()) {
        // The names pair up by position: with master fields "NO;DEPT" and link fields "MNO;MDEPT",
        // NO is copied to MNO and DEPT to MDEPT. A pair with a name missing on either side is
        // skipped.
        for (int i = 0; i < m_linkFields.size(); ++i) {
            const int from = m_master->DataSet()->FieldIndex(m_masterFields[i]);
            const int to = DataSet()->FieldIndex(m_linkFields[i]);
            if (from >= 0 && to >= 0) DataSet()->SetValue(to, m_master->DataSet()->Value(from));
        }
    }
}

void THCustomCore::BeginEdit() {
    if (!DataSet()) return;
    DataSet()->Edit();
    m_coreState = csEditing;
}

void THCustomCore::Post() {
    if (!DataSet()) return;
    // Walks a copy, so a callback may register or unregister links without upsetting the loop. The
    // first check that throws leaves the row unposted and the state unchanged.
    for (TCoreDataLink* link : QList<TCoreDataLink*>(m_links))
        if (link->OnCheckBeforePost) link->OnCheckBeforePost();
    DataSet()->Post();
    m_coreState = csBrowsing;
}

// Details save first, even when this core is closed. The open row is posted before ApplyChanges so
// that its link checks run and its values are in the data set. An exception skips the remaining
// steps, OnAfterSave included.
void THCustomCore::Save() {
    for (THCustomCore* detail : QList<THCustomCore*>(m_details))
        detail->Save();
    if (!Active()) return;
    fire(OnBeforeSave, this);
    if (DataSet()->IsEditing()) Post();
    ApplyChanges();
    m_coreState = csBrowsing;
    fire(OnAfterSave, this);
}

void THCustomCore::Delete() {
    for (THCustomCore* detail : QList<THCustomCore*>(m_details)) {
        detail->DeleteAll();
        // The detail's rows go with the master's: left cached, they would be dropped unapplied
        // by the next follow-up and stay behind in the database.
        detail->ApplyChanges();
    }
    if (!Active()) return;
    fire(OnBeforeDelete, this);
    DataSet()->Delete();
    ApplyChanges();
    m_coreState = csBrowsing;
    fire(OnAfterDelete, this);
}

void THCustomCore::Cancel() {
    for (THCustomCore* detail : QList<THCustomCore*>(m_details))
        detail->Cancel();
    if (!Active()) return;
    fire(OnBeforeCancel, this);
    // Ends the editing of the current row; CancelChanges then lets a subclass drop what was posted
    // but not yet applied.
    DataSet()->Cancel();
    CancelChanges();
    if (m_coreState != csClosed) m_coreState = csBrowsing;
    fire(OnAfterCancel, this);
}

// Deletes from the first row on until the set is empty, and does not apply the deletions; Delete
// does that for its details afterwards.
void THCustomCore::DeleteAll() {
    if (!Active()) return;
    DataSet()->First();
    while (!DataSet()->IsEmpty())
        DataSet()->Delete();
    m_coreState = csBrowsing;
}

// Runs one step with its events inside a transaction. The before and after events lie within it,
// so what they change is committed or taken back together with the step. The step is called
// through a pointer to a virtual method, so a subclass's override runs.
void THCustomCore::transact(const THCoreEvent& before, void (THCustomCore::*step)(), const THCoreEvent& after,
                            const THCoreEvent& done) {
    // Joins a transaction that is already open and leaves the commit to whoever began it. Only the
    // failure path ignores this: it rolls back in both cases, earlier work of the outer
    // transaction included.
    const bool began = !InTransaction();
    if (began) BeginTransaction();
    try {
        fire(before, this);
        (this->*step)();
        fire(after, this);
        if (began) Commit();
    } catch (...) {
        Rollback();
        fire(done, this);
        throw;
    }
    // The done event runs on success and on failure, each time after the transaction has been
    // dealt with, except that a joined one is still open on success.
    fire(done, this);
}

void THCustomCore::TransactSave() {
    transact(OnBeforeTransactSave, &THCustomCore::Save, OnAfterTransactSave, OnDoneTransactSave);
}

void THCustomCore::TransactDelete() {
    transact(OnBeforeTransactDelete, &THCustomCore::Delete, OnAfterTransactDelete, OnDoneTransactDelete);
}

// Does not go through transact, which would commit on success. It begins no transaction of its
// own, and a Rollback follows even one the caller began.
void THCustomCore::TransactCancel() {
    try {
        fire(OnBeforeTransactCancel, this);
        Cancel();
        fire(OnAfterTransactCancel, this);
    } catch (...) {
        // Cancel never commits: whatever was open is taken back even when cancelling failed.
        Rollback();
        fire(OnDoneTransactCancel, this);
        throw;
    }
    Rollback();
    fire(OnDoneTransactCancel, this);
}

void THCustomCore::NotifyNewRow() {
    for (TCoreDataLink* link : QList<TCoreDataLink*>(m_links))
        if (link->OnRowEvent) link->OnRowEvent(TCoreDataLink::NewRowBegun);
}

void THCustomCore::NotifySaved() {
    for (TCoreDataLink* link : QList<TCoreDataLink*>(m_links))
        if (link->OnRowEvent) link->OnRowEvent(TCoreDataLink::RowSaved);
}

void THCustomCore::EnterQuery() {
    for (TCoreDataLink* link : QList<TCoreDataLink*>(m_links))
        if (link->OnQueryEntered) link->OnQueryEntered();
    // Set after the callbacks, so links answering OnQueryEntered still see the earlier state.
    // EndQuery likewise leaves csQuery only after its links have answered.
    m_coreState = csQuery;
}

void THCustomCore::EndQuery() {
    for (TCoreDataLink* link : QList<TCoreDataLink*>(m_links))
        if (link->OnQueryEnded) link->OnQueryEnded();
    m_coreState = csBrowsing;
}

// Finds the first "WHERE" in any case by plain text search, and drops it with all that follows, an
// ORDER BY included. "SELECT * FROM T where A=1" becomes "SELECT * FROM T ".
QString THCustomCore::CutBeforeWhere(const QString& text) {
    const int at = text.indexOf(QLatin1String("WHERE"), 0, Qt::CaseInsensitive);
    return at < 0 ? text : text.left(at);
}

QStringList THCustomCore::QueryLines() const {
    // The condition that is always true gives the links' conditions something to follow. They are
    // added as they come, in link order, so each has to bring its own AND.
    QStringList lines{CutBeforeWhere(m_sql.join(QLatin1Char('\n'))) + QStringLiteral(" WHERE 1=1")};
    for (TCoreDataLink* link : m_links) {
        if (!link->OnGetCondition) continue;
        const QString condition = link->OnGetCondition();
        if (!condition.isEmpty()) lines << condition;
    }
    return lines;
}

// Builds the detail's statement from the master's current row. With "SELECT * FROM D", link field
// MNO and a numeric master field that is null, the result is "SELECT * FROM D WHERE 1=1 AND MNO =
// NULL".
QString THCustomCore::ResyncText(THCustomCore* master) const {
    QString text = CutBeforeWhere(m_sql.join(QLatin1Char('\n')));
    if (!text.isEmpty() && !text.back().isSpace()) text += QLatin1Char(' ');
    text += QStringLiteral("WHERE 1=1");
    TCoreDataSet* ds = master ? master->DataSet() : nullptr;
    for (int i = 0; i < m_linkFields.size(); ++i) {
        // Gives an empty name, not a read past the end, when there are fewer master fields than
        // link fields.
        const QString masterField = m_masterFields.value(i);
        const int index = ds ? ds->FieldIndex(masterField) : -1;
        const TField field = index >= 0 ? ds->FieldAt(index) : TField{masterField};
        const QVariant value = index >= 0 ? ds->Value(index) : QVariant();
        text += QStringLiteral(" AND ") + m_linkFields[i];
        if (field.IsNumeric()) {
            // No master row: nothing is equal to NULL, so the detail shows no rows.
            const QVariant number = value.isNull() ? QVariant() : field.ParseNumber(value.toString());
            text += number.isValid() ? QStringLiteral(" = ") + TSQLScript::NumberLiteral(field, number)
                                     : QStringLiteral(" = NULL");
        } else {
            // A master field that cannot be found is compared as empty text.
            text += QStringLiteral(" = ") + THInqueryLink::quoted(index >= 0 ? ds->Text(index) : QString());
        }
    }
    return text;
}

void THCustomCore::ResyncLink(THCustomCore* master) {
    if (m_masterFields.isEmpty() || m_linkFields.isEmpty()) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, also when the event handler or Open throws.
    struct Restore {
        ~Restore() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    QString text = ResyncText(master);
    if (OnResyncLink) {
        QString extra;
        OnResyncLink(this, extra);
        if (!extra.isEmpty()) text += QLatin1Char(' ') + extra;
    }
    Close();
    // The full statement replaces m_sql. The next follow-up cuts it at its WHERE again, so the
    // conditions and the handler's extra text do not pile up from row to row.
    setSQL({text});
    Open();
}
