/*
 * Carries text both ways between one edit control and its field, and answers the core through the
 * callbacks set on m_link. When the core hands over a data source, bindSource listens to it and
 * showField puts the field's text on the control; typing comes back through controlChanged and
 * writePending. m_showing and m_writing keep the two directions from setting each other off. The
 * field is looked up by name at each use, so no index or field pointer is kept across a change of
 * data set.
 */
#include "data/TDBControlLink.h"

#include "base/MessageProvider.h"
#include "base/UncaughtError.h"
#include "controls/TStyleSet.h"
#include "data/DataErrors.h"

#include <QWidget>

namespace {

// The static flag sets the writer once however many links are built. The lambda captures no link
// and finds it from the control it is given, so it does not depend on the link that installed it.
void installPendingWriter() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // A toolbar click leaves the focus in the edit: its text goes into the field before the
    // navigator acts on the row.
    NavigatorPendingInput::setWriter([](QWidget* control) {
        if (TDBControlLink* link = TDBControlLink::of(control)) link->writePending();
    });
}

} // namespace

TDBControlLink::TDBControlLink(QWidget* control, TStyleIO* style, std::function<QString()> readText,
                               std::function<void(const QString&)> showText)
    : QObject(control), m_control(control), m_style(style), m_readText(std::move(readText)),
      m_showText(std::move(showText)), m_link(control) {
    installPendingWriter();
    m_link.OnDataSourceChanged = [this](THDataSource* source) { bindSource(source); };
    m_link.OnQueryEnded = [this] {
        if (m_style && m_style->StyleSet()) m_style->StyleSet()->RefreshStyles();
    };
    m_link.OnQueryEntered = [this] {
        // A control whose script is set to soIgnore takes no part in the query and keeps its
        // normal style.
        if (m_script.Operation == soIgnore || !m_style) return;
        m_style->ApplyStyle(ctInQuery);
    };
    m_link.OnGetCondition = [this] { return condition(); };
    m_link.OnCheckBeforePost = [this] { checkBeforePost(); };
    m_link.OnRowEvent = [this](int kind) { rowEvent(kind); };
}

TDBControlLink::~TDBControlLink() {
    // Leaves the core while the members used by the callbacks still exist.
    m_link.setCore(nullptr);
}

TDBControlLink* TDBControlLink::of(const QWidget* control) {
    // The link is a child of its control.
    return control ? control->findChild<TDBControlLink*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QString TDBControlLink::MustFillMessage(const QString& displayName) {
    return displayName + QStringLiteral("不可為空白！！");
}

void TDBControlLink::setDataField(const QString& name) {
    m_fieldName = name;
    showField();
}

TCoreDataSet* TDBControlLink::DataSet() const {
    return m_source ? m_source->DataSet() : nullptr;
}

int TDBControlLink::FieldIndex() const {
    TCoreDataSet* ds = DataSet();
    return ds && !m_fieldName.isEmpty() ? ds->FieldIndex(m_fieldName) : -1;
}

TField* TDBControlLink::Field() const {
    const int i = FieldIndex();
    return i >= 0 ? &DataSet()->FieldAt(i) : nullptr;
}

// Also runs with an unchanged source, since the core tells its links again whenever its data set
// changes; dropping the old connections first keeps each signal connected once.
void TDBControlLink::bindSource(THDataSource* source) {
    for (const auto& c : m_sourceConnections)
        disconnect(c);
    m_sourceConnections.clear();
    m_source = source;
    if (source) {
        m_sourceConnections << connect(source, &NavigatorDataSource::dataChanged, this, [this] {
            // A change signalled while writePending stores the text is skipped, so the control
            // being typed in is not rewritten.
            if (!m_writing) showField();
        });
        m_sourceConnections << connect(source, &NavigatorDataSource::activeChanged, this, [this] {
            if (TField* f = Field(); f && OnFieldBound) OnFieldBound(*f);
            showField();
        });
    }
    if (TField* f = Field(); f && OnFieldBound) OnFieldBound(*f);
    showField();
}

void TDBControlLink::showField() {
    // Putting text on the control may make it report a change; with m_showing set, controlChanged
    // ignores that and the row does not go into editing.
    if (m_showing) return;
    m_showing = true;
    const int i = FieldIndex();
    m_showText(i >= 0 ? DataSet()->Text(i) : QString());
    m_showing = false;
}

void TDBControlLink::controlChanged() {
    if (m_showing) return;
    TCoreDataSet* ds = DataSet();
    const int i = FieldIndex();
    if (i < 0 || ds->FieldAt(i).ReadOnly || !ds->Active()) return;
    if (ds->State() == TDataSetState::dsBrowse) {
        try {
            ds->Edit();
        } catch (...) {
            // Not to be changed (no right, read-only): the field's value stands.
            showField();
            UncaughtError::handle(std::current_exception(), m_control);
            return;
        }
    }
    writePending();
}

void TDBControlLink::writePending() {
    TCoreDataSet* ds = DataSet();
    const int i = FieldIndex();
    if (i < 0 || ds->FieldAt(i).ReadOnly) return;
    if (!ds->IsEditing()) return;
    const QString text = m_readText();
    // Unchanged text is not written, so the field's value is left alone.
    if (text == ds->Text(i)) return;
    m_writing = true;
    ds->SetText(i, text);
    m_writing = false;
}

QString TDBControlLink::condition() {
    const int i = FieldIndex();
    if (i < 0) return {};
    TCoreDataSet* ds = DataSet();
    bool notNumber = false;
    const QString text = ds->Text(i);
    const QString result = m_script.Condition(ds->FieldAt(i), text, &notNumber);
    if (notNumber)
        showMessage(m_control->window(), MessageKind::Error, notANumberMessage(ds->FieldAt(i), text));
    return result;
}

void TDBControlLink::checkBeforePost() {
    const int i = FieldIndex();
    if (i < 0) return;
    TCoreDataSet* ds = DataSet();
    // An exception here ends THCustomCore::Post before the data set posts. The focus moves first
    // because nothing after the throw runs.
    if (m_style && m_style->ControlType() == ctMustKeyin && ds->Text(i).isEmpty()) {
        if (m_control->isVisible() && m_control->isEnabled() && m_control->focusPolicy() != Qt::NoFocus)
            m_control->setFocus();
        throw EDatabaseError(MustFillMessage(ds->FieldAt(i).DisplayName()));
    }
    // A value that is not null but shows as empty text, such as an empty string, is stored as
    // null.
    if (ds->Text(i).isEmpty() && !ds->Value(i).isNull()) ds->SetValue(i, QVariant());
}

void TDBControlLink::rowEvent(int kind) {
    if (!m_style || !m_style->Remain()) return;
    const int i = FieldIndex();
    if (i < 0) return;
    TCoreDataSet* ds = DataSet();
    // A saved value is remembered and put into the next inserted row: after saving "A01" the new
    // row starts with "A01". A remembered null fills nothing.
    if (kind == TCoreDataLink::RowSaved) {
        m_style->setRemainValue(ds->Value(i));
    } else if (kind == TCoreDataLink::NewRowBegun && ds->State() == TDataSetState::dsInsert &&
               !m_style->RemainValue().isNull()) {
        ds->SetValue(i, m_style->RemainValue());
    }
}
