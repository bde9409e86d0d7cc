#pragma once
// The main window: one application on a tabbed window, with the toolbar commands to clear, save,
// read and print it and to open the technical-document list.

#include "apply/ApplyDocument.h"
#include "apply/RecordTables.h"
#include "window/TfmBase.h"
#include "controls/THCustomCode.h" // before the form, whose code boxes may link a code table
#include "ui_TfmBase1.h"
#include "ui_TfmBase1Applicant.h"
#include "ui_TfmBase1ApplicationData.h"
#include "ui_TfmBase1CertificateChange.h"
#include "ui_TfmBase1Conversion.h"
#include "ui_TfmBase1Filing.h"
#include "ui_TfmBase1Licensee.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QPointer>

class QAction;
class QToolButton;

// The first tab is one form; each tab after it is a form of its own, built into its page of the
// first form (the page itself is the first form's), so that a window can show its first tab before
// the others are built.
class TfmBase1 : public TfmBase,
                 public Ui::TfmBase1Form,
                 public Ui::TfmBase1ApplicantSheet,
                 public Ui::TfmBase1ApplicationDataSheet,
                 public Ui::TfmBase1CertificateChangeSheet,
                 public Ui::TfmBase1FilingSheet,
                 public Ui::TfmBase1LicenseeSheet,
                 public Ui::TfmBase1ConversionSheet {
    Q_OBJECT
public:
    enum class Build {
        // Every tab is built and wired before the constructor returns.
        Whole,
        // Only the first tab is built before the window first shows; the others are built, and
        // the window wired and put in its start state, once that first picture is on the screen
        // (or sooner, when anything asks for them: a key or click for the window, completeForm).
        FirstTabFirst,
    };

    // `startedAs` is the program's file name as it was started; it picks the variant. `arguments`
    // are the launch arguments, the program itself first.
    explicit TfmBase1(const QString& startedAs, const QStringList& arguments = QCoreApplication::arguments(),
                      QWidget* parent = nullptr, Build build = Build::Whole);
    ~TfmBase1() override;

    // Builds what is not built yet, wires the window and, when it has shown, puts it in its start
    // state; then formCompleted. Nothing when it is complete.
    void completeForm();
    bool isFormComplete() const { return m_formComplete; }
    // How long a shown window that no picture is made of waits before it completes its form.
    static constexpr int kUnpaintedCompletionMs = 500;

    // The settings-file path: the Windows directory + "\" + ProgramId + ".ini" (the separator of
    // the platform between them).
    static QString GetIniPath();

    // ApplyKind from the kind controls: 1 to 7, 0 when no kind is chosen.
    int ApplyKind() const;
    // ApplyMode: the chosen mode's index, -1 when none.
    int ApplyMode() const;

    // The application as the controls show it at this moment.
    ApplyDocument snapshot() const;

    // The grid of a list, the code box or other control of a field, by designer name.
    StringGrid* grid(QLatin1StringView name) const;
    QWidget* control(QLatin1StringView name) const;
    // The text a field's control shows (a masked edit's value, a memo's lines).
    QString controlText(QLatin1StringView name) const;

    // Shows or hides the five kind-dependent tabs: 三、申請資料, 四、證書資料變更, 四、核備申請資料,
    // 四、被授權人資料, 三、證書轉換資料.
    void TabShow(bool applicationData, bool certificateChange, bool filing, bool licensee, bool conversion);
    bool isTabShown(QWidget* sheet) const;

    // ---- kinds, modes and section visibility (TfmBase1Kinds.cpp)
    void radBtn();
    void RadioButton1Click(QObject* sender);
    void RadioGroup1Click(QObject* sender);
    void RadioGroup2Click(QObject* sender);
    void TabSheet1Show(QObject* sender);
    void TabSheet6Show(QObject* sender);
    void HCodeBox4Change(QObject* sender);
    // Sets the kind by program (ApplyKind 1..7); a kind the variant lacks changes nothing.
    void setApplyKind(int kind);

    // ---- field checks (TfmBase1Checks.cpp)
    // Key filter of the telephone (1) and business-number (2) fields: a refused key is set to a
    // null character and the message goes to the message line.
    void checkTel(QChar& key, const QString& message, int kind);
    // The certificate-number prefix of MaskEdit2 or MaskEdit3; true when it refused.
    bool CertCheck(MaskedEdit* edit);
    // Shows the calendar error box for a date it cannot read and gives "//".
    QString RocDateNormalize(const QString& text);
    void check_verorgnotTW();
    // True when it refused (its message has been shown).
    bool checkIssuerCountry();
    // The premises expiry check of MaskEdit5, as on leaving the field; true when it refused.
    bool checkPremisesExpiry();
    // The first two characters of the chosen issuer's code.
    QString IssuerCountry() const;
    // Whether the English-name fields follow IssuerCountry yet (from its first change on).
    bool issuerCountryChanged() const { return m_issuerCountryChanged; }

    // ---- detail lists (TfmBase1Lists.cpp)
    StringGrid* GetCurrentAdvSG();
    void GridMoveFirst(StringGrid* grid);
    void GridMoveFoward(StringGrid* grid);
    void GridMoveNext(StringGrid* grid);
    void GridMoveLast(StringGrid* grid);
    void AdvSG1ClickCell(QObject* sender, int row, int col);
    void setData(StringGrid* grid);
    void EditToGrid(StringGrid* grid, bool append);
    void ClearFac(StringGrid* grid);
    void DelGridData(StringGrid* grid);
    void ClearGrid(StringGrid* grid);
    bool checkDuplicate(StringGrid* grid, const QString& text, int col, const QString& label);
    // The add and modify commands of a list.
    void AddRow(StringGrid* grid);
    void ModifyRow(StringGrid* grid);
    void selComboBox(THCodeBox* box, const QString& code);
    void selHiComboBox(QComboBox* combo, const QString& text);
    void returnComBoxValue(THCodeBox* box, const QString& data, QString& result, int mode);
    void reCBoxValue(THCodeBox* box, const QString& data, QString& result, int mode);
    // The list a grid shows.
    static const Record::ListDef* listOf(const StringGrid* grid);

    // ---- clearing (TfmBase1Clear.cpp)
    void ClearScreen();
    void TabSheet14Exit(QObject* sender);

    // ---- whole-application check (TfmBase1CheckData.cpp); false when it failed (the failure has
    // been shown and the calling command stops)
    bool checkData();

    // ---- files (TfmBase1Files.cpp)
    void WriteToFile(const QString& path);
    void ReadFromFile(const QString& path);
    // The applicant profile: store the applicant under its business number, and fill the
    // applicant from what is stored for the number in Edit41.
    void WriteRptIni();
    void ReadRptIni();
    bool profileLookup = true; // off: a business number fills in nothing from the profile (kvr-tool)

    // Brings a tab sheet (and the tabs that hold it) to the front.
    void showSheet(QWidget* sheet);

    // Toolbar commands (and their keys).
    void ClearCommand();
    void SaveCommand();
    void ReadCommand();
    void PrintApplicationCommand();
    void PrintAttachmentsCommand();
    void TechnicalDocumentCommand();
    // The day the printouts are dated; null: the day the command runs (kvr-tool sets its own).
    QDate printingDay;

    QToolButton* SpeedButton6;  // 清畫面 F2
    QToolButton* SpeedButton5;  // 存入磁碟片 F4
    QToolButton* SpeedButton4;  // 讀取磁碟片 F5
    QToolButton* SpeedButton60; // 列印申請書 F6
    QToolButton* SpeedButton0;  // 列印相關附件 F3
    QToolButton* SpeedButton69; // 下載檔案(技術文件)

    QAction* Action1; // F2 clear
    QAction* Action2; // F3 save
    QAction* Action3; // F4 read
    QAction* Action4; // F5 print the application form
    QAction* Action5; // F6 print the attachments
    QAction* Action6; // F12, no command: the navigator's Close takes the key

    QWidget* content() const { return m_content; }

signals:
    // WriteToFile put the whole application on disk: nothing typed so far is unsaved.
    void applicationSaved(const QString& path);
    // Every tab is built, the window wired and, once shown, in its start state.
    void formCompleted();

protected:
    void FormCreate() override;
    void FormShow() override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each concern connects its own handlers to the controls.
    void wireKinds();
    void wireChecks();
    void wireLists();
    void wireClearing();

    void buildToolbar();
    void buildActions();
    // The fields' limits, colours and hints, for the fields inside `sheets`.
    void setUpFields(const QList<QWidget*>& sheets);
    void setUpFirstTab();
    void setUpGrids();
    void setUpCodeBoxes();
    // The variant's title, prefix and first tab; the variant's other tabs.
    void applyVariant();
    void applyVariantToSheets();
    // The start state FormShow gives: the first tab cleared, and the whole window.
    void clearFirstTab();
    void enterStartState();

    // The day a printout built now carries.
    QDate printDay() const;

    // A designer-named widget of the form, found as m_content->findChild<T*>(name) finds it. The
    // window looks its controls up by name hundreds of times while it is built and at every save
    // and read; each search walks the whole form, so the names are indexed once, in the search's
    // own order. A name that is not indexed, or whose widget has gone or is of another type, is
    // searched for as before.
    template <typename T> T* named(QLatin1StringView name) const {
        if (T* w = qobject_cast<T*>(indexed(name))) return w;
        return m_content->findChild<T*>(QString(name));
    }
    QWidget* indexed(QLatin1StringView name) const;

    QWidget* m_content;
    mutable QHash<QString, QPointer<QWidget>> m_namedWidgets;
    QString m_startedAs;
    // The two printouts' previews while they are open.
    QPointer<QWidget> m_applicationPreview;
    QPointer<QWidget> m_attachmentsPreview;
    bool m_issuerCountryChanged = false;
    bool m_formComplete = false;
    bool m_startStatePending = false; // shown before the form was complete
    bool m_completionQueued = false;
};
