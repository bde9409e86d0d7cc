/*
 * Drives a main window through a whole session by keyboard, mouse and input method, and checks
 * fields, lists, message texts and the saved file on the way. Replacement providers answer the
 * message boxes and file dialogs, so nothing waits for a person; both are swapped back at the end.
 * The steps build on each other: the rows added early are what is saved, cleared and read back
 * last. A failed check is printed and counted but does not stop the walk, and the count is the
 * return value, 0 when everything went as expected.
 */
#include "Walkthrough.h"

#include "app/TfmBase1.h"
#include "base/FileDialogProvider.h"
#include "base/MessageProvider.h"
#include "controls/LineEdit.h"
#include "controls/MaskedEdit.h"
#include "controls/StringGrid.h"
#include "controls/THCodeBox.h"
#include "controls/THComboBox.h"

#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QToolButton>

namespace {

QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

// Shows each box for a moment, puts it into a picture over the window, and answers OK (or the
// first button): the walk goes on by itself.
class PictureMessages final : public MessageProvider {
public:
    PictureMessages(QWidget* window, QString outDir) : m_window(window), m_outDir(std::move(outDir)) {}

    // The text is recorded before anything else, so expectMessages sees the box whether or not it
    // is pictured. The box is opened with show, not exec, so no nested loop waits for an answer;
    // the short wait lets it be laid out and painted before it is grabbed.
    int show(QWidget*, const MessageRequest& request) override {
        m_texts << request.text;
        QMessageBox box(m_window);
        prepareMessageBox(box, request);
        box.show();
        QTest::qWait(30);
        if (!m_nextPicture.isEmpty()) {
            // Grabbing the window leaves out the box, which is a window of its own, so the box is
            // grabbed separately and drawn in the middle. For an 800x600 window and a 300x200 box,
            // the corner is at (250, 200); the fill reaches 2 pixels further on each side and
            // remains as a border.
            QImage picture = m_window->grab().toImage();
            QPainter p(&picture);
            const QImage boxImage = box.grab().toImage();
            const QPoint at((picture.width() - boxImage.width()) / 2, (picture.height() - boxImage.height()) / 2);
            p.fillRect(QRect(at, boxImage.size()).adjusted(-2, -2, 2, 2), Qt::darkGray);
            p.drawImage(at, boxImage);
            p.end();
            picture.save(m_outDir + QLatin1Char('/') + m_nextPicture);
            // One request pictures one box; later boxes are still recorded and answered, without a
            // picture.
            m_nextPicture.clear();
        }
        box.hide();
        // The box took the activation; give it back, as closing a modal box does.
        QApplication::setActiveWindow(m_window);
        QTest::qWait(10);
        // Custom buttons are answered with 0 for the first one. Otherwise OK wins where it is
        // offered, and a Yes/No question gets Yes.
        if (!request.customButtons.isEmpty()) return 0;
        return request.buttons & QMessageBox::Ok ? QMessageBox::Ok : QMessageBox::Yes;
    }
    void beep() override {}

    void pictureNextBox(const QString& name) { m_nextPicture = name; }
    // Hands over the texts and leaves the list empty, so each check covers just the boxes shown
    // since the one before.
    QStringList takeTexts() { return std::exchange(m_texts, {}); }

private:
    // Not owned. It is the parent of the boxes and the background of the pictures, so it has to be
    // alive whenever show is called.
    QWidget* m_window;
    QString m_outDir;
    QString m_nextPicture;
    QStringList m_texts;
};

// Gives the same path to whatever is asked, without opening a dialog, so it serves for saving as
// well as for reading back.
class SaveTo final : public FileDialogProvider {
public:
    explicit SaveTo(QString path) : m_path(std::move(path)) {}
    QString getFileName(QWidget*, const FileDialogRequest&) override { return m_path; }

private:
    QString m_path;
};

// Holds references to the window and the message provider, so it is usable only while both exist.
class Walk {
public:
    Walk(TfmBase1& w, PictureMessages& messages, QString outDir)
        : w(w), messages(messages), outDir(std::move(outDir)) {}

    // Letters and digits come from the keyboard; Chinese comes from the input method, one
    // committed character at a time, as a user's phonetic input gives it.
    void type(QWidget* field, const QString& text) {
        // Whatever the previously focused field does on losing the focus happens here, before the
        // first character, so a message seen after this call may belong to that field.
        field->setFocus(Qt::TabFocusReason);
        QTest::qWait(5);
        for (QChar c : text) {
            // The loop goes by UTF-16 units, so texts have to keep to characters that fit in one
            // unit. "臺北1" becomes two commits and one key click.
            if (c.unicode() < 0x80) {
                QTest::keyClicks(field, QString(c));
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(QString(c));
                // sendEvent delivers at once and does not take ownership, which is why the event
                // can live on the stack.
                QApplication::sendEvent(field, &commit);
            }
        }
        QTest::qWait(5);
    }
    void press(QToolButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::qWait(10);
    }
    void picture(const QString& name) {
        QTest::qWait(30);
        w.grab().save(outDir + QLatin1Char('/') + name);
    }
    void expect(bool ok, const QString& what) {
        out() << (ok ? "ok   " : "FAIL ") << what << Qt::endl;
        if (!ok) ++failures;
    }
    // The list has to name every box since the last check, in order; an empty list demands that
    // there was none.
    void expectMessages(const QStringList& expected, const QString& what) {
        const QStringList got = messages.takeTexts();
        expect(got == expected, what + QStringLiteral(": ") + got.join(QStringLiteral(" | ")));
    }

    TfmBase1& w;
    PictureMessages& messages;
    QString outDir;
    int failures = 0;
};

} // namespace

// Needs a running QApplication and an existing outDir, which is not created here.
int runWalkthrough(const QString& outDir) {
    // Declared before the window and so destroyed after it: the folder of the saved file outlasts
    // the window.
    QTemporaryDir dataDir;
    TfmBase1 w(QStringLiteral("KVR5501"), {QStringLiteral("KVR5501")});
    // The provider's owner is the unique_ptr passed to install; this plain pointer, and the
    // reference in walk, stay usable until the previous provider is put back.
    auto* messages = new PictureMessages(&w, outDir);
    auto previousMessages = MessageProvider::install(std::unique_ptr<MessageProvider>(messages));
    const QString savedPath = dataDir.filePath(QStringLiteral("TWRPT000.KVR"));
    auto previousDialogs = FileDialogProvider::install(std::make_unique<SaveTo>(savedPath));
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) qWarning("the window was never shown");
    // Keyboard focus belongs to the active window; without one, QApplication::focusWidget(), used
    // below, is null.
    QApplication::setActiveWindow(&w);
    QTest::qWait(50);
    Walk walk(w, *messages, outDir);

    // 一、申請類別: a new application, mode one, the first institution.
    walk.type(w.MaskEdit1, QStringLiteral("1abcd"));
    w.HiComboBox1->setFocus();
    // Alt+Down opens the list, which then takes the keyboard, so the following keys go to the
    // widget in focus instead of the combo box.
    QTest::keyClick(w.HiComboBox1, Qt::Key_Down, Qt::AltModifier);
    QTest::qWait(20);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(20);
    walk.expect(w.HiComboBox1->currentIndex() == 1, QStringLiteral("institution chosen from the list"));
    walk.expect(w.MaskEdit1->Text() == QLatin1String("1ABCD"), QStringLiteral("applicant code in upper case"));

    // A failed whole-application check: nothing but the kind is there yet.
    messages->pictureNextBox(QStringLiteral("walk-1-failed-check.png"));
    QTest::keyClick(&w, Qt::Key_F3);
    QTest::qWait(20);
    // Many fields are still empty, yet exactly one message is expected: the check has to stop at
    // the first one it refuses.
    walk.expectMessages({QStringLiteral("「統一編號」至少輸入8碼!")}, QStringLiteral("save refused by the check"));
    walk.expect(w.PageControl1->currentWidget() == w.TabSheet14, QStringLiteral("applicant tab brought forward"));

    // 二、申請人
    walk.type(w.Edit41, QStringLiteral("12345675"));
    walk.type(w.Edit1, QStringLiteral("臺灣測試電子股份有限公司"));
    walk.type(w.Edit_companyeng, QStringLiteral("Taiwan Test Electronics Co., Ltd."));
    walk.type(w.Edit2, QStringLiteral("臺北市中正區重慶南路一段1號"));
    walk.type(w.Edit3, QStringLiteral("王大明"));
    walk.type(w.Edit4, QStringLiteral("李小華"));
    walk.type(w.Edit5, QStringLiteral("(02)2345-6789"));
    walk.type(w.Edit6, QStringLiteral("(02)2345-6780"));
    walk.type(w.Edit7, QStringLiteral("service@example.com.tw"));
    walk.type(w.Edit_c_email, QStringLiteral("lee@example.com.tw"));
    walk.expectMessages({}, QStringLiteral("applicant typed without a word"));
    walk.picture(QStringLiteral("walk-2-applicant.png"));

    // Leaving the applicant tab offers the applicant as the first premises; yes.
    w.PageControl1->setCurrentWidget(w.TabSheet2);
    w.PageControl2->setCurrentWidget(w.TabSheet5);
    // Into the name: leaving the premises number empty would be refused.
    w.Edit8->setFocus(Qt::MouseFocusReason);
    QTest::qWait(20);
    walk.expectMessages({QStringLiteral("是否要在生產廠場新增一筆申請人基本資料(Y/N)?")},
                        QStringLiteral("applicant offered as premises"));
    // The walk reads the grid's corner cell as the number of rows: 1 here, 2 after the second
    // premises, 3 after three models.
    walk.expect(w.AdvSG1->Cells(0, 0) == QLatin1String("1"), QStringLiteral("premises row added"));

    // The copied row has no country: select it, give the country, modify.
    QTest::mouseClick(w.AdvSG1->viewport(), Qt::LeftButton, {}, w.AdvSG1->CellRect(3, 1).center() -
                                                                   w.AdvSG1->viewport()->pos());
    QTest::qWait(20);
    walk.type(w.HCodeBox3->CodeEdit(), QStringLiteral("tw"));
    walk.press(w.SpeedButton31);
    // Typed as "tw" and expected as "TW", so the change to upper case is checked along with the
    // modification.
    walk.expect(w.AdvSG1->Cells(2, 1) == QLatin1String("TW"), QStringLiteral("premises country modified"));

    // A second premises, first refused for its missing name.
    w.SpeedButton18->click(); // last: the blank row
    walk.type(w.Edit42, QStringLiteral("22099131"));
    walk.type(w.HCodeBox3->CodeEdit(), QStringLiteral("tw"));
    walk.type(w.Edit9, QStringLiteral("新北市板橋區文化路二段100號"));
    messages->pictureNextBox(QStringLiteral("walk-3-refused-add.png"));
    walk.press(w.SpeedButton30);
    walk.expectMessages({QStringLiteral("「廠場名稱」為必輸入欄位!")}, QStringLiteral("add refused without a name"));
    // Only the name is typed before the second try, so the walk relies on the refused add leaving
    // the other fields as they were.
    walk.type(w.Edit8, QStringLiteral("板橋工廠"));
    walk.press(w.SpeedButton30);
    walk.expect(w.AdvSG1->Cells(0, 0) == QLatin1String("2"), QStringLiteral("second premises added"));
    walk.picture(QStringLiteral("walk-4-premises.png"));

    // 產品資料
    w.PageControl2->setCurrentWidget(w.TabSheet6);
    walk.type(w.Edit11, QStringLiteral("筆記型電腦"));
    walk.type(w.EDIT12, QStringLiteral("Notebook Computer"));
    walk.type(w.Edit13, QStringLiteral("NB-1000"));
    w.PageControl3->setCurrentWidget(w.TabSheet7);
    walk.type(w.MaskEdit12, QStringLiteral("847130000010"));
    walk.press(w.SpeedButton9);
    walk.type(w.MaskEdit12, QStringLiteral("847141000017"));
    walk.press(w.SpeedButton9);
    walk.expect(w.AdvSG2->Cells(0, 0) == QLatin1String("2"), QStringLiteral("two commodity codes"));
    walk.picture(QStringLiteral("walk-5-commodity-codes.png"));

    w.PageControl3->setCurrentWidget(w.TabSheet8);
    for (const char* model : {"NB-1000A", "NB-1000B", "NB-1000C"}) {
        walk.type(w.Edit14, QString::fromUtf8(model));
        walk.press(w.SpeedButton22);
    }
    walk.type(w.Edit14, QStringLiteral("NB-1000B"));
    messages->pictureNextBox(QStringLiteral("walk-6-duplicate.png"));
    walk.press(w.SpeedButton22);
    // Texts have been gathering since the refused premises, so this single entry also shows that
    // the second premises, both commodity codes and the three models raised no message.
    walk.expectMessages({QStringLiteral("系列型號資料重複輸入!!")}, QStringLiteral("duplicate model refused"));
    // Keeps the refused duplicate out of the picture and the steps that follow.
    w.Edit14->clear();
    walk.picture(QStringLiteral("walk-7-series.png"));

    w.PageControl3->setCurrentWidget(w.TabSheet9);
    walk.type(w.Edit15, QStringLiteral("SL2-IN-E-0001"));
    walk.type(w.Edit16, QStringLiteral("TR-2026-00123"));
    walk.press(w.SpeedButton33);

    w.PageControl3->setCurrentWidget(w.TabSheet10);
    walk.type(w.HCodeBox1->CodeEdit(), QStringLiteral("1"));
    walk.type(w.Edit17, QStringLiteral("ISO-9001-12345"));
    walk.type(w.MaskEdit6, QStringLiteral("1130101"));
    walk.type(w.MaskEdit4, QStringLiteral("1161231"));
    walk.press(w.SpeedButton41);
    walk.expect(w.AdvSG5->Cells(0, 0) == QLatin1String("1"), QStringLiteral("related certificate added"));
    walk.picture(QStringLiteral("walk-8-certificates.png"));
    walk.expectMessages({}, QStringLiteral("product typed without a word"));

    // Save: the check passes, the file is written and confirmed.
    messages->pictureNextBox(QStringLiteral("walk-9-saved.png"));
    QTest::keyClick(&w, Qt::Key_F3);
    QTest::qWait(20);
    walk.expectMessages({QStringLiteral("儲存完畢!")}, QStringLiteral("saved"));
    walk.expect(QFile::exists(savedPath), QStringLiteral("application file written"));
    // The temporary folder goes when this function returns, so the copy in outDir is what remains
    // to be looked at.
    if (QFile::exists(savedPath)) QFile::copy(savedPath, outDir + QStringLiteral("/walk-TWRPT000.KVR"));

    // Read it back into a cleared window.
    w.ClearCommand();
    // What this install hands back is the first SaveTo, kept here until the function ends; the
    // provider from before the walk stays in previousDialogs for the final restore.
    auto reading = FileDialogProvider::install(std::make_unique<SaveTo>(savedPath));
    QTest::keyClick(&w, Qt::Key_F4);
    QTest::qWait(20);
    // The outcome of reading is looked up in the window's own message text, not among the recorded
    // boxes.
    walk.expect(w.messageText() == u"讀取完畢!", QStringLiteral("read back: ") + w.messageText());
    // Two premises and three models were added before saving, the refused duplicate not counting,
    // so the same numbers have to return.
    walk.expect(w.AdvSG1->Cells(0, 0) == QLatin1String("2") && w.AdvSG3->Cells(0, 0) == QLatin1String("3"),
                QStringLiteral("lists read back"));
    w.PageControl1->setCurrentWidget(w.TabSheet2);
    w.PageControl2->setCurrentWidget(w.TabSheet5);
    walk.picture(QStringLiteral("walk-10-read-back.png"));

    // Ends the picture provider's time as the active one, so from here on neither messages nor
    // walk.messages may be used; the lines below need only the failure count.
    MessageProvider::install(std::move(previousMessages));
    FileDialogProvider::install(std::move(previousDialogs));
    out() << walk.failures << " step(s) not as expected" << Qt::endl;
    return walk.failures;
}
