#include "app/TfmBase1.h"

#include "app/CommandPictures.h"
#include "apply/CodeTables.h"
#include "apply/ProgramVariant.h"
#include "apply/RecordTables.h"
#include "base/Platform.h"
#include "controls/LineEdit.h"
#include "controls/MaskedEdit.h"
#include "controls/MemoEdit.h"
#include "controls/RadioGroup.h"
#include "controls/StringGrid.h"
#include "controls/THCodeBox.h"
#include "controls/THComboBox.h"
#include "controls/TStyleSet.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor kAqua(0, 255, 255);

QToolButton* commandButton(QWidget* parent, const char* name, const QString& caption, int width) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->resize(width, 25);
    return b;
}

} // namespace

TfmBase1::TfmBase1(const QString& startedAs, const QStringList& arguments, QWidget* parent, Build build)
    // The sheets' members are null until their sheet is built.
    : TfmBase(arguments, parent), Ui::TfmBase1Form(), Ui::TfmBase1ApplicantSheet(),
      Ui::TfmBase1ApplicationDataSheet(), Ui::TfmBase1CertificateChangeSheet(), Ui::TfmBase1FilingSheet(),
      Ui::TfmBase1LicenseeSheet(), Ui::TfmBase1ConversionSheet(), m_startedAs(startedAs) {
    setObjectName(QStringLiteral("fmBase1"));
    m_content = new QWidget(panMain);
    Ui::TfmBase1Form::setupUi(m_content);
    auto* mainLayout = new QVBoxLayout(panMain);
    mainLayout->setContentsMargins(1, 1, 1, 1);
    mainLayout->addWidget(m_content);

    buildToolbar();
    buildActions();
    setUpFields({TabSheet1});
    setUpFirstTab();
    if (build == Build::Whole) completeForm();

    resize(800, 668);
    setMaximumSize(800, 800);
    create();
}

void TfmBase1::completeForm() {
    if (m_formComplete) return;
    m_formComplete = true;
    // Built into pages that already sit in the window, the new controls take the window's fonts
    // and palette as they are made, without a second pass over them.
    Ui::TfmBase1ApplicantSheet::setupUi(TabSheet14);
    Ui::TfmBase1ApplicationDataSheet::setupUi(TabSheet2);
    Ui::TfmBase1CertificateChangeSheet::setupUi(TabSheet3);
    Ui::TfmBase1FilingSheet::setupUi(TabSheet11);
    Ui::TfmBase1LicenseeSheet::setupUi(TabSheet12);
    Ui::TfmBase1ConversionSheet::setupUi(TabSheet13);
    m_namedWidgets.clear();

    setUpFields({TabSheet14, TabSheet2, TabSheet3, TabSheet11, TabSheet12, TabSheet13});
    // The issuer's country only follows the issuer.
    HCodeBox_Orgcountry->setReadOnly(true);
    HCodeBox_Orgcountry->setTabStop(false);
    HCodeBox_Orgcountry->StyleLink()->setControlType(ctIgnore);
    HCodeBox5->setEditVisible(false);
    setUpCodeBoxes();
    setUpGrids();
    adoptControls();
    // The Tab key reaches the toolbar's commands after every field of every tab, as it did when
    // the form was made before the toolbar.
    QWidget* last = nullptr;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (m_content->isAncestorOf(w)) last = w;
    for (QToolButton* command : {SpeedButton6, SpeedButton5, SpeedButton4, SpeedButton60, SpeedButton0, SpeedButton69}) {
        if (last) QWidget::setTabOrder(last, command);
        last = command;
    }
    wireKinds();
    wireChecks();
    wireLists();
    wireClearing();

    if (m_startStatePending) {
        m_startStatePending = false;
        applyVariantToSheets();
        // The start state is entered from the designed one, where every tab is shown, whatever
        // the first picture showed of them.
        TabShow(true, true, true, true, true);
        enterStartState();
    }
    emit formCompleted();
}

TfmBase1::~TfmBase1() = default;

void TfmBase1::buildToolbar() {
    NAV->setVisibleButtons({tbbClose});
    NAV->setButtonWidth(60);
    // The captions name other keys than the ones bound; both are as the users know them.
    SpeedButton6 = commandButton(NAV, "SpeedButton6", QStringLiteral("清畫面 F2"), 112);
    SpeedButton5 = commandButton(NAV, "SpeedButton5", QStringLiteral("存入磁碟片 F4"), 130);
    SpeedButton4 = commandButton(NAV, "SpeedButton4", QStringLiteral("讀取磁碟片 F5"), 129);
    SpeedButton60 = commandButton(NAV, "SpeedButton60", QStringLiteral("列印申請書 F6"), 134);
    SpeedButton0 = commandButton(NAV, "SpeedButton0", QStringLiteral("列印相關附件 F3"), 149);
    SpeedButton69 = commandButton(NAV, "SpeedButton69", QStringLiteral("下載檔案(技術文件)"), 179);
    connect(SpeedButton6, &QToolButton::clicked, this, &TfmBase1::ClearCommand);
    connect(SpeedButton5, &QToolButton::clicked, this, &TfmBase1::SaveCommand);
    connect(SpeedButton4, &QToolButton::clicked, this, &TfmBase1::ReadCommand);
    connect(SpeedButton60, &QToolButton::clicked, this, &TfmBase1::PrintApplicationCommand);
    connect(SpeedButton0, &QToolButton::clicked, this, &TfmBase1::PrintAttachmentsCommand);
    connect(SpeedButton69, &QToolButton::clicked, this, &TfmBase1::TechnicalDocumentCommand);
    dressToolbar(this, {SpeedButton6, SpeedButton5, SpeedButton4, SpeedButton60, SpeedButton0, SpeedButton69,
                        NAV->Buttons(tbbClose)});
    NAV->ArrangeButtons();
}

void TfmBase1::buildActions() {
    auto make = [this](const char* name, Qt::Key key, void (TfmBase1::*command)()) {
        auto* a = new QAction(this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(QKeySequence(key));
        a->setShortcutContext(Qt::WindowShortcut);
        if (command) connect(a, &QAction::triggered, this, command);
        addAction(a);
        return a;
    };
    Action1 = make("Action1", Qt::Key_F2, &TfmBase1::ClearCommand);
    Action2 = make("Action2", Qt::Key_F3, &TfmBase1::SaveCommand);
    Action3 = make("Action3", Qt::Key_F4, &TfmBase1::ReadCommand);
    Action4 = make("Action4", Qt::Key_F5, &TfmBase1::PrintApplicationCommand);
    Action5 = make("Action5", Qt::Key_F6, &TfmBase1::PrintAttachmentsCommand);
    // F12 is listed with no command; a shortcut here would take the key from the navigator.
    Action6 = new QAction(this);
    Action6->setObjectName(QStringLiteral("Action6"));
}

void TfmBase1::setUpFields(const QList<QWidget*>& sheets) {
    for (const Record::ControlDef& def : Record::controls()) {
        QWidget* w = control(def.name);
        if (!w || std::none_of(sheets.begin(), sheets.end(), [w](QWidget* s) { return s->isAncestorOf(w); }))
            continue;
        if (!def.hint.isEmpty()) w->setToolTip(def.hint.toString());
        switch (def.controlClass) {
        case Record::ControlClass::LineEdit: {
            auto* e = static_cast<LineEdit*>(w);
            e->setMaxLength(def.limit);
            if (def.upperCase) e->setCharCase(ecUpperCase);
            if (def.required) e->setColor(kAqua);
            break;
        }
        case Record::ControlClass::MaskedEdit: {
            auto* e = static_cast<MaskedEdit*>(w);
            e->setEditMask(def.mask.toString());
            if (def.limit > 0) e->setMaxLength(def.limit);
            if (def.upperCase) e->setCharCase(ecUpperCase);
            if (def.required) e->setColor(kAqua);
            break;
        }
        case Record::ControlClass::Memo: {
            auto* m = static_cast<MemoEdit*>(w);
            m->setMaxLength(def.limit);
            if (def.required) m->setColor(kAqua);
            break;
        }
        case Record::ControlClass::CodeBox: {
            auto* box = static_cast<THCodeBox*>(w);
            if (def.required) box->StyleLink()->setControlType(ctMustKeyin);
            break;
        }
        case Record::ControlClass::Combo: {
            auto* combo = static_cast<THiComboBox*>(w);
            if (def.required) combo->setColor(kAqua);
            break;
        }
        }
    }
}

void TfmBase1::setUpFirstTab() {
    // Kind choice: the three kind buttons exclude each other across their groups.
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(RadioButton1, 0);
    kinds->addButton(RadioButton2, 1);
    kinds->addButton(RadioButton3, 2);
    RadioButton1->setChecked(true);

    RadioGroup1->setColumns(2);
    RadioGroup1->setItems({QStringLiteral("增列系列型號"), QStringLiteral("延展申請案"), QStringLiteral("證書資料變更"),
                           QStringLiteral("核備案"), QStringLiteral("授權申請案")});
    RadioGroup1->setItemIndex(0);
    RadioGroup2->setItems({QStringLiteral("模式一"), QStringLiteral("模式二加三"), QStringLiteral("模式二加四"),
                           QStringLiteral("模式二加五"), QStringLiteral("模式二加六"), QStringLiteral("模式二加七"),
                           QStringLiteral("模式二加四五七")});
    RadioGroup2->setColumns(3);
    RadioGroup2->setItemIndex(0);
    RadioGroup2->setColor(kAqua);

    HiComboBox1->setEditable(true);
    // The box has the width it is designed with, which every institution's name fits; its list
    // opens as wide as the widest name. Measured for the box at the start, the names would only
    // say the same, after the shape of every letter in them had been loaded.
    HiComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    HiComboBox1->addItems(CodeTables::institutionNames());
}

void TfmBase1::setUpCodeBoxes() {
    for (const Record::ControlDef& def : Record::controls()) {
        if (def.controlClass != Record::ControlClass::CodeBox) continue;
        auto* box = static_cast<THCodeBox*>(control(def.name));
        const auto table = CodeTables::codeBoxTable(def.name);
        box->setValues(CodeTables::codes(table));
        box->setItems(CodeTables::names(table));
    }
}

void TfmBase1::setUpGrids() {
    for (const Record::ListDef& list : Record::lists()) {
        StringGrid* g = grid(list.grid);
        const int columns = static_cast<int>(list.columns.size()) + list.extraColumns;
        g->setColCount(columns + 1);
        g->setRowCount(2);
        QStringList headers{QString()};
        for (const auto& col : list.columns) headers << col.header.toString();
        for (int i = 0; i < list.extraColumns; ++i) headers << QString();
        g->setColumnHeaders(headers);
        g->setCells(0, 0, QStringLiteral("0"));
        g->setRow(1);
        // The lists read in the type of the entry fields beside them.
        g->setFont(panMain->font());
        g->setFitColumns(true);
    }
}

void TfmBase1::FormCreate() {
    TfmBase::FormCreate();
    Program::setProgramId(Program::variantFromFileName(m_startedAs));
    // The profile settings file is opened on GetIniPath() by the files layer when first used.
}

QString TfmBase1::GetIniPath() {
    return Platform::windowsDirectory() + QDir::separator() + Program::ProgramId() + QStringLiteral(".ini");
}

void TfmBase1::showEvent(QShowEvent* event) {
    // Centred on the screen, within the window's size limit.
    if (QScreen* screen = this->screen()) {
        const QRect avail = screen->availableGeometry();
        resize(std::min(800, avail.width()), std::min(std::max(668, avail.height()), 800));
        move(avail.center() - rect().center());
    }
    TfmBase::showEvent(event);
    // A window that is never painted (started minimized, or on a desktop out of sight) is
    // completed all the same, a moment later.
    if (!m_formComplete) QTimer::singleShot(kUnpaintedCompletionMs, this, &TfmBase1::completeForm);
}

void TfmBase1::FormShow() {
    TfmBase::FormShow();
    // A folder that cannot be made is no reason not to start; the dialogs go elsewhere then.
    QDir().mkpath(Platform::dataDirectory());
    applyVariant();
    HiComboBox1->setCurrentIndex(0);
    PageControl1->setCurrentWidget(TabSheet1);
    if (!m_formComplete) {
        // The first picture shows the first tab as the start state leaves it; the rest of the
        // start state waits for the other tabs.
        clearFirstTab();
        radBtn();
        m_startStatePending = true;
        return;
    }
    applyVariantToSheets();
    enterStartState();
}

void TfmBase1::enterStartState() {
    // Every tab is in its designed state here, so every section is cleared.
    ClearScreen();
    RadioGroup2Click(nullptr);
    radBtn();
}

void TfmBase1::paintEvent(QPaintEvent* event) {
    TfmBase::paintEvent(event);
    // The first picture is being made; the rest of the form follows once it is on the screen.
    if (!m_formComplete && !m_completionQueued) {
        m_completionQueued = true;
        QTimer::singleShot(0, this, &TfmBase1::completeForm);
    }
}

bool TfmBase1::eventFilter(QObject* watched, QEvent* event) {
    // Whatever the user does to the window finds it whole.
    if (!m_formComplete && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
        case QEvent::DragEnter:
        case QEvent::Drop: completeForm(); break;
        default: break;
        }
    }
    return TfmBase::eventFilter(watched, event);
}

void TfmBase1::showSheet(QWidget* sheet) {
    // Outer tabs first, so that the inner tab comes forward inside a shown page.
    QList<QWidget*> chain;
    for (QWidget* w = sheet; w && w != m_content; w = w->parentWidget()) chain.prepend(w);
    for (QWidget* w : chain) {
        auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
        if (tabs && tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
    }
}

void TfmBase1::applyVariant() {
    const bool voluntary = Program::isVoluntary();
    Program::setCertPrefix(voluntary ? QStringLiteral("V") : QStringLiteral("CI"));
    setWindowTitle(voluntary ? QStringLiteral("自願性產品驗證登錄(KVR5502)") : QStringLiteral("商品驗證登錄(KVR5501)"));
    if (voluntary) {
        RadioGroup1->removeItem(4);
        RadioGroup2->setTitle(QStringLiteral("產品驗證申請模式"));
        RadioGroup2->setItemText(0, QStringLiteral("產品試驗加符合型式聲明模式"));
        RadioGroup2->setItemText(1, QStringLiteral("產品試驗加工廠檢查模式"));
        for (int i = 6; i >= 2; --i) RadioGroup2->removeItem(i);
        RadioGroup2->setColumns(1);
        Label31->setVisible(false);
        HiComboBox1->setVisible(false);
    }
}

void TfmBase1::applyVariantToSheets() {
    const bool voluntary = Program::isVoluntary();
    const int hidden = PageControl3->indexOf(voluntary ? TabSheet7 : TabSheet4);
    PageControl3->setTabVisible(hidden, false);
    if (voluntary) {
        const QString issuer = QStringLiteral("工廠檢查機構");
        const QString report = QStringLiteral("工廠檢查報告編號");
        Label15->setText(issuer);
        Label16->setText(report);
        AdvSG1->setColumnHeader(5, issuer);
        AdvSG1->setColumnHeader(6, report);
    }
}

void TfmBase1::TabShow(bool applicationData, bool certificateChange, bool filing, bool licensee, bool conversion) {
    const std::pair<QWidget*, bool> tabs[] = {{TabSheet2, applicationData}, {TabSheet3, certificateChange},
                                              {TabSheet11, filing},         {TabSheet12, licensee},
                                              {TabSheet13, conversion}};
    for (const auto& [sheet, shown] : tabs) PageControl1->setTabVisible(PageControl1->indexOf(sheet), shown);
}

bool TfmBase1::isTabShown(QWidget* sheet) const {
    for (QWidget* w = sheet; w; w = w->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
        if (!tabs) continue;
        const int index = tabs->indexOf(w);
        if (index >= 0 && !tabs->isTabVisible(index)) return false;
    }
    return true;
}

int TfmBase1::ApplyKind() const {
    if (RadioButton1->isChecked()) return 1;
    if (RadioButton3->isChecked()) return 5;
    if (RadioButton2->isChecked()) {
        static const int kinds[] = {2, 3, 6, 7, 4};
        const int sub = RadioGroup1->ItemIndex();
        return sub >= 0 && sub < 5 ? kinds[sub] : 0;
    }
    return 0;
}

int TfmBase1::ApplyMode() const { return RadioGroup2->ItemIndex(); }

StringGrid* TfmBase1::grid(QLatin1StringView name) const { return named<StringGrid>(name); }

QWidget* TfmBase1::control(QLatin1StringView name) const { return named<QWidget>(name); }

QWidget* TfmBase1::indexed(QLatin1StringView name) const {
    if (m_namedWidgets.isEmpty()) {
        // findChild's order: an object's own children first, then each child's descendants in
        // turn, the first of a name winning.
        const auto index = [this](const auto& self, const QObject* parent) -> void {
            const QObjectList& children = parent->children();
            for (QObject* child : children)
                if (child->isWidgetType() && !child->objectName().isEmpty() &&
                    !m_namedWidgets.contains(child->objectName()))
                    m_namedWidgets.insert(child->objectName(), static_cast<QWidget*>(child));
            for (QObject* child : children) self(self, child);
        };
        index(index, m_content);
    }
    const QPointer<QWidget> w = m_namedWidgets.value(QString(name));
    return w && w->objectName() == name ? w.data() : nullptr;
}

QString TfmBase1::controlText(QLatin1StringView name) const {
    QWidget* w = control(name);
    if (auto* m = qobject_cast<MaskedEdit*>(w)) return m->Text();
    if (auto* e = qobject_cast<LineEdit*>(w)) return e->text();
    if (auto* memo = qobject_cast<MemoEdit*>(w)) return memo->Text();
    if (auto* box = qobject_cast<THCodeBox*>(w)) return box->CodeText();
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
    return {};
}

ApplyDocument TfmBase1::snapshot() const {
    ApplyDocument doc;
    doc.kind = ApplyKind();
    doc.mode = ApplyMode();
    doc.voluntary = Program::isVoluntary();
    for (const Record::FieldDef& f : Record::fields()) {
        const QString key = QString(f.section) + QLatin1Char('.') + QString(f.key);
        switch (f.write) {
        case Record::WriteForm::Kind: doc.fields.insert(key, QString::number(doc.kind)); break;
        case Record::WriteForm::Mode: doc.fields.insert(key, QString::number(doc.mode + 1)); break;
        default: doc.fields.insert(key, controlText(f.control)); break;
        }
    }
    doc.toOrg = HiComboBox1->currentText();
    for (const Record::ListDef& list : Record::lists()) {
        const StringGrid* g = grid(list.grid);
        bool ok = false;
        const int n = g->Cells(0, 0).toInt(&ok);
        QList<QStringList> rows;
        for (int r = 1; ok && r <= n; ++r) {
            QStringList row;
            for (int c = 1; c <= static_cast<int>(list.columns.size()); ++c) row << g->Cells(c, r);
            rows << row;
        }
        doc.lists.insert(QString(list.section), rows);
    }
    return doc;
}
