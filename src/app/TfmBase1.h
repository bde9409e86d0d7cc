#pragma once
// The main window: one application on a tabbed window, with the toolbar commands to clear, save,
// read and print it and to open the technical-document list.

#include "apply/ApplyDocument.h"
#include "base/TfmBase.h"
#include "controls/THCustomCode.h" // before the form, whose code boxes may link a code table
#include "ui_TfmBase1.h"

#include <QPointer>

class QAction;
class QToolButton;

class TfmBase1 : public TfmBase, public Ui::TfmBase1Form {
    Q_OBJECT
public:
    // `startedAs` is the program's file name as it was started; it picks the variant.
    explicit TfmBase1(const QString& startedAs, QWidget* parent = nullptr);
    ~TfmBase1() override;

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

    // Toolbar commands (and their keys).
    void ClearCommand();
    void SaveCommand();
    void ReadCommand();
    void PrintApplicationCommand();
    void PrintAttachmentsCommand();
    void TechnicalDocumentCommand();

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

protected:
    void FormCreate() override;
    void FormShow() override;
    void showEvent(QShowEvent* event) override;

private:
    void buildToolbar();
    void buildActions();
    void setUpControls();
    void setUpGrids();
    void setUpCodeBoxes();
    void applyVariant();

    QWidget* m_content;
    QString m_startedAs;
};
