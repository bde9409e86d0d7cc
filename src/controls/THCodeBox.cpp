#include "controls/THCodeBox.h"

#include <QLineEdit>

#include "base/MessageProvider.h"
#include "controls/THCustomCode.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPalette>
#include <algorithm>

namespace {

const QColor kSilver(192, 192, 192);

} // namespace

THCodeBox::THCodeBox(QWidget* parent)
    : QFrame(parent), m_codeEdit(new THEdit(this)), m_comboBox(new THComboBox(this)) {
    setFrameShape(QFrame::NoFrame);
    // The box hands the focus to a part (focusInEvent); only the parts are in the tab order.
    setFocusPolicy(Qt::NoFocus);

    m_codeEdit->setObjectName(QStringLiteral("CodeEdit"));
    m_codeEdit->setCharCase(ecUpperCase);
    m_codeEdit->setColor(QApplication::palette().color(QPalette::Active, QPalette::Base));

    m_comboBox->setObjectName(QStringLiteral("ComboBox"));
    m_comboBox->setEditable(true);
    m_comboBox->setEditReadOnly(true);
    m_comboBox->setColor(kSilver);
    m_comboBox->setMaxVisibleItems(15);
    m_comboBox->setFocusPolicy(Qt::ClickFocus);

    connect(m_codeEdit, &QLineEdit::textEdited, this, [this] { m_userChanged = true; });
    connect(m_codeEdit, &QLineEdit::textChanged, this, &THCodeBox::codeTextChanged);
    m_codeEdit->OnValid = [this](QObject*, bool& canLeave) { validCode(canLeave); };
    // activated is the user's pick only; rows selected by the box itself must not write codes back.
    connect(m_comboBox, &QComboBox::activated, this, &THCodeBox::namePicked);
    m_comboBox->OnDropDown = [this](QObject*) { dropDown(); };
    connect(qApp, &QApplication::focusChanged, this, &THCodeBox::focusChanged);

    resize(145, height());
    ArrangeParts();
}

THCodeBox::~THCodeBox() {
    m_destroying = true;
    // The parts die after this object; nothing they report on the way may reach it.
    disconnect(qApp, nullptr, this, nullptr);
    m_codeEdit->disconnect(this);
    m_comboBox->disconnect(this);
    m_codeEdit->OnValid = nullptr;
    m_comboBox->OnDropDown = nullptr;
}

QStringList THCodeBox::Items() const {
    return m_comboBox->Items();
}

void THCodeBox::setItems(const QStringList& items) {
    m_comboBox->setItems(items);
    selectCodeRow();
}

QStringList THCodeBox::Values() const {
    return m_comboBox->Values();
}

void THCodeBox::setValues(const QStringList& values) {
    m_comboBox->setValues(values);
    selectCodeRow();
}

QString THCodeBox::CodeText() const {
    return m_codeEdit->text();
}

void THCodeBox::setCodeText(const QString& code) {
    writeCode(code);
}

int THCodeBox::ItemIndex() const {
    return m_comboBox->currentIndex();
}

void THCodeBox::setItemIndex(int index) {
    m_comboBox->setCurrentIndex(index < m_comboBox->count() ? index : -1);
    writeRowCode();
}

void THCodeBox::setEditWidth(int width) {
    // The designer's field is an unsigned 16-bit width.
    width = std::clamp(width, 0, 0xFFFF);
    if (width == m_editWidth) return;
    m_editWidth = width;
    ArrangeParts();
}

void THCodeBox::setEditVisible(bool visible) {
    if (visible == m_editVisible) return;
    m_editVisible = visible;
    m_codeEdit->setHidden(!visible);
    // A hidden code edit leaves the list as the only part to reach.
    m_comboBox->setFocusPolicy(visible ? Qt::ClickFocus : Qt::StrongFocus);
    ArrangeParts();
}

void THCodeBox::setReadOnly(bool readOnly) {
    m_codeEdit->setReadOnly(readOnly);
    m_comboBox->setReadOnlyList(readOnly);
    // Leaving the list's read-only mode would make its text field writable again.
    m_comboBox->setEditReadOnly(true);
}

bool THCodeBox::TabStop() const {
    return (m_codeEdit->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

void THCodeBox::setTabStop(bool on) {
    m_codeEdit->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

void THCodeBox::setStyleLink(const TStyleLink& link) {
    m_styleLink.Assign(link);
    syncEditLink();
}

void THCodeBox::setControlTypeValue(int role) {
    m_styleLink.setControlType(static_cast<TControlType>(role));
    syncEditLink();
}

void THCodeBox::syncEditLink() {
    TStyleLink* editLink = m_codeEdit->StyleLink();
    if (editLink->ControlType() != m_styleLink.ControlType() ||
        editLink->StyleSet() != m_styleLink.StyleSet())
        editLink->Assign(m_styleLink);
}

void THCodeBox::setStyleColor(const QColor& color) {
    // The box's link was applied: its role or set may have changed, and the code edit's own link
    // must not paint it back in the old role on the next refresh.
    syncEditLink();
    m_codeEdit->setColor(color);
}

void THCodeBox::setStyleFont(const QFont& font) {
    setFont(font);
}

void THCodeBox::ArrangeParts() {
    if (m_arranging) return;
    m_arranging = true;
    // The list's height follows its font; the code edit stands as high beside it.
    const int partHeight = m_comboBox->sizeHint().height();
    const int boxWidth = width();
    m_codeEdit->setGeometry(0, 0, m_editWidth, partHeight);
    if (m_editVisible)
        m_comboBox->setGeometry(m_editWidth + 1, 0, std::max(0, boxWidth - m_editWidth - 1), partHeight);
    else
        m_comboBox->setGeometry(0, 0, boxWidth, partHeight);
    setFixedHeight(partHeight + 2);
    updateGeometry();
    m_arranging = false;
}

QSize THCodeBox::sizeHint() const {
    return QSize(m_editWidth + 1 + m_comboBox->sizeHint().width(), m_comboBox->sizeHint().height() + 2);
}

QSize THCodeBox::minimumSizeHint() const {
    return QSize(m_editVisible ? m_editWidth + 1 : 0, m_comboBox->sizeHint().height() + 2);
}

void THCodeBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    ArrangeParts();
}

void THCodeBox::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange) ArrangeParts();
}

bool THCodeBox::event(QEvent* event) {
    if (event->type() == QEvent::Polish) Loaded();
    return QFrame::event(event);
}

void THCodeBox::Loaded() {
    if (m_loaded) return;
    m_loaded = true;
    m_codeEdit->StyleLink()->Assign(m_styleLink);
    if (!m_codeEdit->text().isEmpty()) LoadLists();
    m_comboBox->setEditReadOnly(true);
}

void THCodeBox::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    m_comboBox->setEditReadOnly(true);
    const bool editCanTake = m_editVisible && m_codeEdit->isEnabled() && !m_codeEdit->isHidden();
    if (editCanTake)
        m_codeEdit->setFocus(event->reason());
    else
        m_comboBox->setFocus(event->reason());
}

bool THCodeBox::Focused() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void THCodeBox::focusChanged(QWidget* old, QWidget* now) {
    Q_UNUSED(old);
    // No widget at all: the window lost the activation, which is no leave.
    if (!now || m_destroying) return;
    const bool inside = now == this || isAncestorOf(now);
    if (inside == m_focusInside) return;
    // The focus only passes through another control while it returns to a refused field.
    if (ControlUtils::focusReturnPending()) return;
    m_focusInside = inside;
    if (inside) {
        m_comboBox->setEditReadOnly(true);
        if (OnEnter) OnEnter(this);
    } else if (OnExit) {
        OnExit(this);
    }
}

// A code written by the program: it follows as typing does, but is never refused on leaving.
void THCodeBox::writeCode(const QString& code) {
    m_userChanged = false;
    m_codeEdit->setText(code);
}

void THCodeBox::codeTextChanged() {
    if (m_destroying) return;
    LoadLists();
    selectCodeRow();
    if (OnChange) OnChange(m_codeEdit);
}

void THCodeBox::namePicked(int index) {
    if (index >= 0) writeRowCode();
}

void THCodeBox::writeRowCode() {
    const QString code = m_comboBox->Value();
    const QString before = m_codeEdit->text();
    writeCode(code);
    // An unchanged code reports no change, but a later row of that code still gives way to the
    // first, as when the code is typed.
    if (!code.isEmpty() && m_codeEdit->text() == before) selectCodeRow();
}

void THCodeBox::dropDown() {
    LoadLists();
    if (OnDropDown) OnDropDown(this);
}

void THCodeBox::validCode(bool& canLeave) {
    const QString code = m_codeEdit->text();
    if (code.isEmpty() || !m_userChanged || rowOfCode(code) >= 0) return;
    showMessage(this, MessageKind::Error, QStringLiteral("代碼不存在，請重新輸入！"));
    canLeave = false;
}

void THCodeBox::LoadLists() {
    if (m_listsLoaded) return;
    m_listsLoaded = true;
    if (m_code && m_comboBox->count() == 0) {
        QStringList codes = m_comboBox->Values();
        QStringList names;
        m_code->GetCodeLists(m_classify, codes, names);
        m_comboBox->setValues(codes);
        m_comboBox->setItems(names);
    }
    selectCodeRow();
}

int THCodeBox::rowOfCode(const QString& code) const {
    // An empty code stands for no row, whatever rows lack a code.
    if (code.isEmpty()) return -1;
    const QStringList& values = m_comboBox->Values();
    const int rows = std::min(int(values.size()), m_comboBox->count());
    for (int i = 0; i < rows; ++i)
        if (values.at(i).compare(code, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void THCodeBox::selectCodeRow() {
    const int row = rowOfCode(m_codeEdit->text());
    if (row != m_comboBox->currentIndex()) m_comboBox->setCurrentIndex(row);
    // A long name is read from its start, not from where the line would scroll to.
    if (QLineEdit* line = m_comboBox->lineEdit()) line->setCursorPosition(0);
}
