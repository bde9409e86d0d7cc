/*
 * Rows are shared pointers: m_rows holds the visible order, and m_log holds the rows whose posted
 * changes are still pending, so a row that was read and then deleted lives on in the log alone.
 * Edit and Insert let values be written straight into the current row, with m_editBackup or
 * m_inserting as the way back; Post turns the result into a log entry and Cancel undoes it.
 * Navigation goes through moved, which posts an open edit first and then lets fetchAhead read
 * further rows. Handlers run synchronously around each step, the Before ones ahead of the change
 * and the After ones once the signals are out.
 */
#include "data/TCoreDataSet.h"

#include "data/DataErrors.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <limits>

namespace {
const QString kReadOnly = QStringLiteral("資料集是唯讀的，無法修改");
} // namespace

bool TField::IsInteger() const {
    switch (DataType) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool TField::IsNumeric() const {
    return IsInteger() || DataType == QMetaType::Double || DataType == QMetaType::Float;
}

bool TField::IsTextual() const {
    switch (DataType) {
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

// Integers are parsed as qlonglong and checked against the field's range afterwards: 40000 parses,
// but for a Short it exceeds 32767 and comes back invalid. The result holds a qlonglong or a
// double, whatever the narrower field type.
QVariant TField::ParseNumber(const QString& text) const {
    const QString t = text.trimmed();
    bool ok = false;
    if (IsInteger()) {
        const qlonglong v = t.toLongLong(&ok);
        if (!ok) return {};
        auto fits = [v](auto lo, auto hi) { return v >= qlonglong(lo) && v <= qlonglong(hi); };
        switch (DataType) {
        case QMetaType::Short: ok = fits(std::numeric_limits<short>::min(), std::numeric_limits<short>::max()); break;
        case QMetaType::UShort: ok = fits(0, std::numeric_limits<unsigned short>::max()); break;
        case QMetaType::Int: ok = fits(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()); break;
        case QMetaType::UInt: ok = fits(0, std::numeric_limits<unsigned int>::max()); break;
        case QMetaType::ULong:
        case QMetaType::ULongLong: ok = v >= 0; break;
        default: break;
        }
        return ok ? QVariant(v) : QVariant();
    }
    if (IsNumeric()) {
        const double v = t.toDouble(&ok);
        return ok && std::isfinite(v) ? QVariant(v) : QVariant();
    }
    return {};
}

TCoreDataSet::TCoreDataSet(QObject* parent) : QObject(parent) {}

TCoreDataSet::~TCoreDataSet() = default;

void TCoreDataSet::setActive(bool active) {
    if (active)
        Open();
    else
        Close();
}

// DoOpen fills the rows while m_active is still false, so if it throws the set stays inactive and
// AfterOpen does not fire. The first row must be current before fetchAhead, which decides from
// m_current whether more rows are needed.
void TCoreDataSet::Open() {
    if (m_active) return;
    fire(BeforeOpen, this);
    m_rows.clear();
    m_log.clear();
    m_current = -1;
    DoOpen();
    m_active = true;
    m_current = m_rows.isEmpty() ? -1 : 0;
    fetchAhead();
    setState(TDataSetState::dsBrowse);
    emit activeChanged();
    emit scrolled();
    emit dataChanged();
    fire(AfterOpen, this);
}

// A row still in edit or insert is dropped along with the log, without being posted and without
// the cancel events.
void TCoreDataSet::Close() {
    if (!m_active) return;
    fire(BeforeClose, this);
    DoClose();
    m_active = false;
    m_rows.clear();
    m_log.clear();
    m_inserting.reset();
    m_modified = false;
    m_current = -1;
    setState(TDataSetState::dsInactive);
    emit activeChanged();
    emit dataChanged();
    fire(AfterClose, this);
}

TDataSetState TCoreDataSet::State() const {
    return m_active ? m_state : TDataSetState::dsInactive;
}

void TCoreDataSet::setState(TDataSetState state) {
    if (m_state == state) return;
    m_state = state;
    emit stateChanged();
}

int TCoreDataSet::FieldIndex(const QString& name) const {
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].FieldName.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int TCoreDataSet::FieldByName(const QString& name) const {
    const int index = FieldIndex(name);
    if (index < 0) throw EDatabaseError(QStringLiteral("找不到欄位：") + name);
    return index;
}

QVariant TCoreDataSet::Value(int field) const {
    if (m_current < 0 || field < 0 || field >= m_fields.size()) return {};
    return m_rows[m_current]->values.value(field);
}

QVariant TCoreDataSet::ValueAt(int row, int field) const {
    if (row < 0 || row >= m_rows.size()) return {};
    return m_rows[row]->values.value(field);
}

QVariantList TCoreDataSet::Values() const {
    if (m_current < 0) return QVariantList(m_fields.size());
    return m_rows[m_current]->values;
}

QVariantList TCoreDataSet::OriginalValues() const {
    if (m_current < 0) return QVariantList(m_fields.size());
    const Row& row = *m_rows[m_current];
    return row.status == RowStatus::Unchanged ? row.values : row.original;
}

// Null and the empty string both become an invalid QVariant. In an Int field " 12 " becomes the
// number 12, while "12a" stays a string, which is how Post later recognises it as not a number.
QVariant TCoreDataSet::normalised(int field, const QVariant& value) const {
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty()) return {};
    const TField& f = m_fields[field];
    if (f.IsNumeric() && value.typeId() == QMetaType::QString) {
        const QVariant number = f.ParseNumber(value.toString());
        return number.isValid() ? number : value;
    }
    return value;
}

void TCoreDataSet::SetValue(int field, const QVariant& value) {
    if (!IsEditing())
        throw EDatabaseError(QStringLiteral("資料集不在編輯狀態"));
    if (field < 0 || field >= m_fields.size()) return;
    QVariant& slot = m_rows[m_current]->values[field];
    const QVariant v = normalised(field, value);
    // Writing the value already held sets no flag and emits nothing. Changing a value and then
    // typing the old one back still leaves m_modified set, as the comparison is with the slot and
    // not with the backup.
    if (slot == v && slot.isNull() == v.isNull()) return;
    slot = v;
    m_modified = true;
    emit dataChanged();
}

QString TCoreDataSet::Text(int field) const {
    const QVariant v = Value(field);
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return v.toString();
}

void TCoreDataSet::SetText(int field, const QString& text) {
    SetValue(field, text.isEmpty() ? QVariant() : QVariant(text));
}

// A list shorter than the fields leaves the remaining fields as they are, and surplus values are
// ignored.
void TCoreDataSet::SetValues(const QVariantList& values) {
    for (int i = 0; i < m_fields.size() && i < values.size(); ++i)
        SetValue(i, values[i]);
}

bool TCoreDataSet::Bof() const {
    return m_current <= 0;
}

bool TCoreDataSet::Eof() const {
    return m_rows.isEmpty() || (m_current == m_rows.size() - 1 && AllFetched());
}

// Keeps at least one row beyond the current one while the source has more, so that Eof can be
// answered from the rows held. With 50 rows held and row 49 current it fetches; with row 48
// current it does not.
void TCoreDataSet::fetchAhead() {
    // The last row held is only known to be the last when nothing more comes.
    while (!AllFetched() && m_current >= int(m_rows.size()) - 1) {
        if (!FetchMore()) break;
    }
    // Rows that arrive in an empty set need a current row, otherwise Value would go on returning
    // nothing.
    if (m_current < 0 && !m_rows.isEmpty()) m_current = 0;
}

// Post comes first and may throw, in which case the current row does not change. The target is
// clamped to the rows held, so Prior on the first row stays there: the scroll handlers and
// dataChanged still fire, but scrolled does not.
void TCoreDataSet::moved(int row) {
    if (IsEditing()) Post();
    if (m_rows.isEmpty()) return;
    row = std::clamp(row, 0, int(m_rows.size()) - 1);
    fire(BeforeScroll, this);
    const bool changed = row != m_current;
    m_current = row;
    fetchAhead();
    emit dataChanged();
    if (changed) emit scrolled();
    fire(AfterScroll, this);
}

void TCoreDataSet::First() { moved(0); }
void TCoreDataSet::Prior() { moved(m_current - 1); }
void TCoreDataSet::Next() { moved(m_current + 1); }

// Posting before the fetch loop lets a refused row stop the move before any further rows are read.
// The index is taken after the loop, when the row count has stopped growing.
void TCoreDataSet::Last() {
    if (IsEditing()) Post();
    while (!AllFetched() && FetchMore()) {
    }
    moved(int(m_rows.size()) - 1);
}

void TCoreDataSet::MoveTo(int row) { moved(row); }

// The row starts as Unchanged and stays out of the log, because fetched values are the baseline
// that later changes are measured against.
void TCoreDataSet::AddFetchedRow(const QVariantList& values) {
    auto row = std::make_shared<Row>();
    row->values = values;
    m_rows.append(row);
}

// The new row takes the current index and pushes the old current row down by one. It is held in
// m_inserting and enters the log at Post, so cancelling leaves no trace in the cached changes.
void TCoreDataSet::Insert() {
    if (!m_active) throw EDatabaseError(QStringLiteral("資料集未開啟"));
    if (IsEditing()) Post();
    CheckInsert();
    if (m_readOnly) throw EDatabaseError(kReadOnly);
    fire(BeforeInsert, this);
    auto row = std::make_shared<Row>();
    row->values = QVariantList(m_fields.size());
    row->status = RowStatus::Inserted;
    // In an empty set m_current is -1, and the row goes in at 0.
    const int at = std::max(0, m_current);
    m_rows.insert(at, row);
    m_current = at;
    m_inserting = row;
    m_modified = false;
    setState(TDataSetState::dsInsert);
    // OnNewRecord runs after the state change because SetValue throws outside edit or insert, so
    // this is where a handler can fill in defaults.
    fire(OnNewRecord, this);
    emit dataChanged();
    emit scrolled();
    fire(AfterInsert, this);
}

void TCoreDataSet::Edit() {
    if (IsEditing()) return;
    if (!m_active) throw EDatabaseError(QStringLiteral("資料集未開啟"));
    CheckEdit();
    if (m_readOnly) throw EDatabaseError(kReadOnly);
    // With no row to edit, editing means starting a new one, and the insert checks and events
    // apply instead of the edit ones.
    if (m_current < 0) {
        Insert();
        return;
    }
    fire(BeforeEdit, this);
    m_editBackup = m_rows[m_current]->values;
    m_modified = false;
    setState(TDataSetState::dsEdit);
    fire(AfterEdit, this);
}

// The checks that can refuse the row come before the state changes, so after an exception it
// remains in edit or insert and the user can correct it or cancel.
void TCoreDataSet::Post() {
    const TDataSetState state = State();
    if (!IsEditing()) return;
    CheckPost();
    fire(BeforePost, this);
    Row& row = *m_rows[m_current];
    // What is not a number never reaches the database as one.
    for (int i = 0; i < m_fields.size(); ++i) {
        const QVariant& v = row.values[i];
        if (m_fields[i].IsNumeric() && !v.isNull() && v.typeId() == QMetaType::QString)
            throw EDatabaseError(m_fields[i].DisplayName() + QStringLiteral(" 不是數字：") + v.toString());
    }
    for (QVariant& v : row.values)
        if (!v.isNull() && v.typeId() == QMetaType::QString && v.toString().isEmpty()) v = QVariant();
    if (state == TDataSetState::dsInsert) {
        m_log.append(m_inserting);
        m_inserting.reset();
    } else if (row.values != m_editBackup) {
        // The original is stored on the first change alone. A value read as 5, posted as 6 and
        // later as 7 keeps 5 as its original and has a single log entry.
        if (row.status == RowStatus::Unchanged) {
            row.original = m_editBackup;
            row.status = RowStatus::Modified;
            m_log.append(m_rows[m_current]);
        }
    }
    m_editBackup.clear();
    m_modified = false;
    setState(TDataSetState::dsBrowse);
    emit dataChanged();
    fire(AfterPost, this);
}

// The state is copied at the start because setState overwrites it before the last test. Removing
// an inserted row puts the row it had pushed down back at the same index, or gives -1 when the set
// was empty.
void TCoreDataSet::Cancel() {
    const TDataSetState state = State();
    if (!IsEditing()) return;
    fire(BeforeCancel, this);
    if (state == TDataSetState::dsInsert) {
        m_rows.removeAt(m_current);
        m_inserting.reset();
        if (m_current >= m_rows.size()) m_current = int(m_rows.size()) - 1;
    } else {
        m_rows[m_current]->values = m_editBackup;
        m_editBackup.clear();
    }
    m_modified = false;
    setState(TDataSetState::dsBrowse);
    emit dataChanged();
    if (state == TDataSetState::dsInsert) emit scrolled();
    fire(AfterCancel, this);
}

void TCoreDataSet::Delete() {
    if (State() == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (!m_active || m_rows.isEmpty()) return;
    CheckDelete();
    if (m_readOnly) throw EDatabaseError(kReadOnly);
    // Unposted edits are undone first, so that the values recorded for the deleted row are not
    // half-entered ones.
    if (State() == TDataSetState::dsEdit) Cancel();
    fire(BeforeDelete, this);
    RowPtr row = m_rows.takeAt(m_current);
    // A row inserted and posted in this cache simply leaves the log. Other rows stay logged with
    // their index, so that the deletion can be applied or undone.
    if (row->status == RowStatus::Inserted) {
        m_log.removeAll(row);
    } else {
        row->deleted = true;
        row->deletedAt = m_current;
        if (row->status == RowStatus::Unchanged) row->original = row->values;
        if (!m_log.contains(row)) m_log.append(row);
    }
    if (m_current >= m_rows.size()) m_current = int(m_rows.size()) - 1;
    fetchAhead();
    emit dataChanged();
    emit scrolled();
    fire(AfterDelete, this);
}

void TCoreDataSet::CancelUpdates() {
    Cancel();
    // Walking from the newest change back makes the stored indexes fit. Delete B and then C from
    // A, B, C, D and both record index 1; restoring C first and then B gives A, B, C, D again,
    // while the other order would give A, C, B, D.
    for (auto it = m_log.crbegin(); it != m_log.crend(); ++it) {
        const RowPtr& row = *it;
        if (row->deleted) {
            row->deleted = false;
            if (row->status == RowStatus::Modified) row->values = row->original;
            m_rows.insert(std::clamp(row->deletedAt, 0, int(m_rows.size())), row);
        } else if (row->status == RowStatus::Inserted) {
            m_rows.removeAll(row);
        } else if (row->status == RowStatus::Modified) {
            row->values = row->original;
        }
        row->status = RowStatus::Unchanged;
        row->original.clear();
        row->applied = false;
    }
    m_log.clear();
    if (m_current >= m_rows.size()) m_current = int(m_rows.size()) - 1;
    if (m_current < 0 && !m_rows.isEmpty()) m_current = 0;
    emit dataChanged();
    emit scrolled();
    emit changesChanged();
}

// An applied row loses its original and leaves the log, so its present values become the new
// baseline. Entries not marked as applied stay pending.
void TCoreDataSet::MergeApplied() {
    for (auto it = m_log.begin(); it != m_log.end();) {
        Row& row = **it;
        if (!row.applied) {
            ++it;
            continue;
        }
        row.applied = false;
        row.status = RowStatus::Unchanged;
        row.original.clear();
        it = m_log.erase(it);
    }
    emit dataChanged();
    emit changesChanged();
}

// Clears the marks but keeps the log, so the same changes still count as pending and can be sent
// again.
void TCoreDataSet::ForgetApplied() {
    for (const RowPtr& row : m_log)
        row->applied = false;
}
