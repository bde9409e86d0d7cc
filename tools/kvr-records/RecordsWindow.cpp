/*
 * Builds a master-detail entry window over two tables, applicants and their premises, joined on
 * ban. Both cores share one server connection and one rights object, and the premises core follows
 * the applicant core as its master. Edits go from the linked controls into the cores' data sets,
 * whose dataChanged signals refresh the premises list and the position label. The constructor
 * needs its order: server and tables first, then the cores, then the controls that link to them.
 */
#include "RecordsWindow.h"

#include "base/Platform.h"
#include "controls/THCoreDBDateEdit.h"
#include "controls/THCoreDBEdit.h"
#include "controls/TStyleSet.h"
#include "data/DataErrors.h"
#include "window/Application.h"

#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// The column order matters: FormCreate labels fields 0 and 1 by position, and showPremisesList
// reads the premises columns by index. A column put in or moved here must be followed there.
const char* const kApplicantSql = "SELECT ban, name, addr, regdate FROM applicant WHERE 1=1 ORDER BY ban";
const char* const kPremisesSql = "SELECT ban, name, addr, expiry FROM premises WHERE 1=1";

} // namespace

RecordsSettings RecordsSettings::read(const QString& path) {
    QSettings settings(path, QSettings::IniFormat);
    RecordsSettings s;
    s.connection = TConnectionSettings::read(settings, QDir(Platform::dataDirectory()).filePath("kvr-records.sqlite"));
    bool ok = false;
    const int rights = settings.value(QStringLiteral("User/Rights"), 15).toInt(&ok);
    // A missing entry gives 15, every right, but one that is not a number or is out of range gives
    // none: 16 or "abc" becomes 0. A value of 9 (1 + 8) allows adding and querying only.
    s.rights = ok && rights >= 0 && rights <= 15 ? quint8(rights) : 0;
    return s;
}

// Runs at each start of the window; IF NOT EXISTS leaves tables that are already there, and their
// rows, untouched. The first statement that fails raises EDatabaseError and the rest are not run.
void TfmRecords::createTables(THrServer& server) {
    // No tie between the tables in the database: a premises row is saved before the row of its
    // applicant, in the same transaction.
    const char* const statements[] = {
        "CREATE TABLE IF NOT EXISTS applicant (ban VARCHAR(8) NOT NULL PRIMARY KEY, name VARCHAR(60), "
        "addr VARCHAR(100), regdate CHAR(7))",
        "CREATE TABLE IF NOT EXISTS premises (ban VARCHAR(8) NOT NULL, name VARCHAR(60) NOT NULL, "
        "addr VARCHAR(100), expiry CHAR(7), PRIMARY KEY (ban, name))",
    };
    for (const char* sql : statements) {
        QSqlQuery q(server.Database());
        if (!q.exec(QString::fromLatin1(sql))) throw EDatabaseError(q.lastError().text());
    }
}

TfmRecords::TfmRecords(const RecordsSettings& settings, const QStringList& arguments, QWidget* parent)
    : TfmBase(arguments, parent) {
    // SQLite creates a missing database file but not a missing folder, so the folder has to exist
    // before the server connects.
    if (!settings.connection.IsPostgres()) QDir().mkpath(QFileInfo(settings.connection.File).absolutePath());
    // The fresh UUID gives the server of each window a name of its own, even with several windows
    // in one process.
    m_server = std::make_unique<THrServer>(settings.connection,
                                           QStringLiteral("kvr-records-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    createTables(*m_server);
    m_user.setRights(settings.rights);

    m_applicants = std::make_unique<THrCore>();
    m_applicants->setObjectName(QStringLiteral("Applicants"));
    m_applicants->setRemoteServer(m_server.get());
    m_applicants->setSQL({QString::fromLatin1(kApplicantSql)});
    m_applicants->setUSERMan(&m_user);

    m_premises = std::make_unique<THrCore>();
    m_premises->setObjectName(QStringLiteral("Premises"));
    m_premises->setRemoteServer(m_server.get());
    m_premises->setSQL({QString::fromLatin1(kPremisesSql)});
    m_premises->setMasterFields(QStringLiteral("ban"));
    m_premises->setLinkFields(QStringLiteral("ban"));
    // kPremisesSql has no ordering of its own; it is supplied here, so the premises of an
    // applicant are listed by name.
    m_premises->OnResyncLink = [](THCustomCore*, QString& sql) { sql = QStringLiteral("ORDER BY name"); };
    m_premises->SetMaster(m_applicants.get());
    m_premises->setUSERMan(&m_user);

    // Goes before the form is opened, because FormCreate writes to the list and the label made
    // here, and both pointers are null until then.
    buildForm();
    create();
}

// After this body the members go in reverse order of declaration: premises before the applicants
// they follow, and the server last, after both cores that use it. Keep that order in the class.
TfmRecords::~TfmRecords() {
    // The controls go before the cores they are linked to.
    delete panMain;
    panMain = nullptr;
}

void TfmRecords::buildForm() {
    auto* main = new QVBoxLayout(panMain);
    auto* applicant = new QGroupBox(QStringLiteral("申請人"), panMain);
    auto* form = new QFormLayout(applicant);
    // The edit is made without a parent; addRow puts it in the layout, and the widget that carries
    // the layout becomes its owner. The object name is the field name, so "name" and "addr" each
    // occur twice in the window, once in each group box.
    auto addEdit = [](QFormLayout* layout, THCustomCore* core, const char* field, const QString& label,
                          TControlType role, int width) {
        auto* edit = new THCoreDBEdit;
        edit->setObjectName(QString::fromLatin1(field));
        edit->setDataField(QString::fromLatin1(field));
        edit->setCore(core);
        edit->StyleLink()->setControlType(role);
        edit->setMinimumWidth(width);
        layout->addRow(label, edit);
        return edit;
    };
    auto addDate = [](QFormLayout* layout, THCustomCore* core, const char* field, const QString& label) {
        auto* edit = new THCoreDBDateEdit;
        edit->setObjectName(QString::fromLatin1(field));
        edit->setDataField(QString::fromLatin1(field));
        edit->setCore(core);
        edit->setMaximumWidth(140);
        layout->addRow(label, edit);
        return edit;
    };
    THCoreDBEdit* ban = addEdit(form, m_applicants.get(), "ban", QStringLiteral("統一編號"), ctMustKeyin, 120);
    // Matches the VARCHAR(8) of the ban column in both tables.
    ban->setMaxLength(8);
    ban->setMaximumWidth(140);
    addEdit(form, m_applicants.get(), "name", QStringLiteral("名稱"), ctMustKeyin, 360);
    addEdit(form, m_applicants.get(), "addr", QStringLiteral("地址"), ctNone, 480);
    THCoreDBDateEdit* regdate = addDate(form, m_applicants.get(), "regdate", QStringLiteral("登記日期"));
    regdate->SQLScript().Command = scEqual;
    m_position = new QLabel(applicant);
    m_position->setObjectName(QStringLiteral("position"));
    form->addRow(QString(), m_position);
    main->addWidget(applicant);

    auto* premises = new QGroupBox(QStringLiteral("營業場所"), panMain);
    auto* premisesLayout = new QVBoxLayout(premises);
    m_premisesNav = new THCoreNavigator(premises);
    m_premisesNav->setObjectName(QStringLiteral("PremisesNAV"));
    m_premisesNav->setAutoSize(true);
    m_premisesNav->setButtonWidth(80);
    m_premisesNav->setHotKeyUse(false);
    m_premisesNav->setVisibleButtons({tbbAdd, tbbModify, tbbDelete, tbbOK, tbbPrior, tbbNext, tbbCancel});
    // While the applicant is being entered or changed, Confirm on the premises only keeps the row
    // (another can follow); the applicant's Confirm saves them with it, in one transaction.
    m_premisesNav->BeforeActive = [this](QObject*, TButtonID id, bool& canActive) {
        // Premises belong to an applicant.
        if (id == tbbAdd && m_applicants->DataSet()->IsEmpty()) {
            canActive = false;
            ShowMsg(QStringLiteral("請先新增申請人"));
            return;
        }
        // Clearing canActive keeps the navigator from carrying out its own Confirm, and Post keeps
        // the row instead. When the applicant is not being edited, canActive is left alone and the
        // premises row is confirmed in the normal way.
        if (id == tbbOK && m_applicants->DataSet()->IsEditing()) {
            canActive = false;
            m_premises->Post();
            ShowMsg(QStringLiteral("營業場所已暫存，按申請人的確認F4一併存檔"));
        }
    };
    m_premisesNav->setCore(m_premises.get());
    premisesLayout->addWidget(m_premisesNav);
    m_premisesList = new QTableWidget(0, 3, premises);
    m_premisesList->setObjectName(QStringLiteral("premisesList"));
    m_premisesList->setHorizontalHeaderLabels({QStringLiteral("場所名稱"), QStringLiteral("場所地址"), QStringLiteral("有效日期")});
    m_premisesList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_premisesList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_premisesList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_premisesList->horizontalHeader()->setStretchLastSection(true);
    m_premisesList->setColumnWidth(0, 280);
    m_premisesList->setColumnWidth(1, 440);
    m_premisesList->verticalHeader()->setVisible(false);
    m_premisesList->setFocusPolicy(Qt::NoFocus);
    m_premisesList->setMinimumHeight(110);
    // The row number serves as the record number because showPremisesList puts record r in row r;
    // sorting the table on its own would break this. MoveTo may raise, and an exception must not
    // leave a slot into Qt's event loop, so it is handled here.
    connect(m_premisesList, &QTableWidget::cellClicked, this, [this](int row) {
        try {
            m_premises->DataSet()->MoveTo(row);
        } catch (...) {
            Application::handleException(std::current_exception(), this);
        }
    });
    premisesLayout->addWidget(m_premisesList);
    auto* premisesForm = new QFormLayout;
    addEdit(premisesForm, m_premises.get(), "name", QStringLiteral("場所名稱"), ctMustKeyin, 360);
    addEdit(premisesForm, m_premises.get(), "addr", QStringLiteral("場所地址"), ctNone, 480);
    addDate(premisesForm, m_premises.get(), "expiry", QStringLiteral("有效日期"));
    // Until this call the layout belongs to no widget and its edits have no parent; adding it
    // hands them to the premises group box.
    premisesLayout->addLayout(premisesForm);
    main->addWidget(premises, 1);

    connect(m_premises->DataSet(), &TCoreDataSet::dataChanged, this, &TfmRecords::showPremisesList);
    connect(m_applicants->DataSet(), &TCoreDataSet::dataChanged, this, &TfmRecords::showPosition);
    NAV->setVisibleButtons({tbbAdd, tbbModify, tbbDelete, tbbOK, tbbEnterQuery, tbbExecQuery, tbbPrior, tbbNext,
                            tbbFirst, tbbLast, tbbCancel, tbbClose});
    NAV->setActiveControl(ban);
    resize(900, 640);
    // The navigator wraps its buttons to its own width, and its height follows: at its first
    // width of a few buttons it would stand as a column and make the window taller than the
    // screen. It gets the window's width before the first layout (a hidden widget has its
    // resize event only when shown, so it arranges itself here).
    NAV->resize(width(), NAV->height());
    NAV->ArrangeButtons();
}

void TfmRecords::FormCreate() {
    TfmBase::FormCreate();
    m_applicants->Open();
    // The labels are set by position once the data set is open: 0 is ban and 1 is name, as
    // selected in kApplicantSql.
    m_applicants->DataSet()->FieldAt(0).DisplayLabel = QStringLiteral("統一編號");
    m_applicants->DataSet()->FieldAt(1).DisplayLabel = QStringLiteral("名稱");
    NAV->setCore(m_applicants.get());
    setWindowTitle(QStringLiteral("申請人及營業場所資料維護"));
    // Called directly so that the list and the label are right from the start, whether or not
    // opening the data gave a signal.
    showPremisesList();
    showPosition();
}

// Refills the whole table from the data set on each change. A data set that is not open counts as
// zero rows, which empties the table.
void TfmRecords::showPremisesList() {
    TCoreDataSet* ds = m_premises->DataSet();
    const int rows = ds->Active() ? ds->RecordCount() : 0;
    m_premisesList->setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 3; ++c) {
            // Column 0 of the query is ban, which the list leaves out: c = 0 reads name, 1 reads
            // addr and 2 reads expiry. setItem deletes the item it replaces, so refilling does not
            // pile up items.
            const QVariant v = ds->ValueAt(r, c + 1);
            m_premisesList->setItem(r, c, new QTableWidgetItem(v.isNull() ? QString() : v.toString()));
        }
    // RecNo counts from 0, and a negative one selects nothing. selectRow does not emit
    // cellClicked, so following the current record here does not call MoveTo again.
    if (rows > 0 && ds->RecNo() >= 0) m_premisesList->selectRow(ds->RecNo());
    // Field 1 exists only with at least two fields. FormCreate does not open the premises itself,
    // so their label is set here, again at each refresh.
    if (ds->Active() && ds->FieldCount() >= 2) {
        ds->FieldAt(1).DisplayLabel = QStringLiteral("場所名稱");
    }
}

void TfmRecords::showPosition() {
    TCoreDataSet* ds = m_applicants->DataSet();
    // Tested before the record count, so that while query conditions are typed the label asks for
    // them instead of reporting no data.
    if (m_applicants->CoreState() == THCustomCore::csQuery) {
        m_position->setText(QStringLiteral("請輸入查詢條件"));
        return;
    }
    if (!ds->Active() || ds->IsEmpty()) {
        m_position->setText(QStringLiteral("沒有資料"));
        return;
    }
    // RecNo counts from 0 and the label from 1: RecNo 0 with 3 records reads as record 1, 3 read
    // in. The last part is empty unless changes are waiting to be saved.
    m_position->setText(QStringLiteral("第 %1 筆，已讀入 %2 筆%3")
                            .arg(ds->RecNo() + 1)
                            .arg(ds->RecordCount())
                            .arg(m_applicants->HasPendingChanges() ? QStringLiteral("（尚未存檔）") : QString()));
}
