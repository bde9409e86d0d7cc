// The checks of the main window as the user types into fields and leaves them: key filters,
// certificate numbers, business numbers, the commodity code and the dates.

#include "support/MainWindowFixture.h"

#include "app/SaveReadFixture.h"
#include "files/ProfileFile.h"

#include "controls/LineEdit.h"
#include "controls/MaskedEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// What the message line holds before a step, so that a step that empties it shows.
const QString kEarlierMessage = u"先前的訊息"_s;

// Brings the field's tabs to the front and puts the focus into it; the kind must show the field.
void enter(TfmBase1& w, QWidget* field) {
    w.showSheet(field);
    MainWindowFixture::focus(field);
    ASSERT_TRUE(field->hasFocus()) << field->objectName().toStdString();
}

// Leaves the focused field the way the user does, and lets a refused leave take the focus back.
void tabAway(QWidget* field) {
    QTest::keyClick(field, Qt::Key_Tab);
    MainWindowFixture::settle();
}

QWidget* focused() {
    return QApplication::focusWidget();
}

QStringList boxTexts(const MessageRecorder& messages, MessageKind kind) {
    QStringList texts;
    for (const RecordedMessage& m : messages.messages())
        if (m.kind == kind) texts << m.text;
    return texts;
}

// ---- key filters ------------------------------------------------------------------------------

struct FilteredField {
    const char* name;
    int applyKind; // a kind that shows the field
    QString message;
    bool telephone;
};

const FilteredField kFilteredFields[] = {
    {"Edit5", 1, u"「電話號碼」資料格式不符"_s, true},   {"Edit35", 5, u"「電話號碼」資料格式不符"_s, true},
    {"Edit6", 1, u"「傳真號碼」資料格式不符"_s, true},   {"Edit27", 4, u"「傳真號碼」資料格式不符"_s, true},
    {"Edit36", 5, u"「傳真號碼」資料格式不符"_s, true},  {"Edit39", 6, u"「聯絡電話」資料格式不符"_s, true},
    {"Edit22", 7, u"「聯絡電話」資料格式不符"_s, true},  {"Edit40", 6, u"「傳真」資料格式不符"_s, true},
    {"Edit30", 7, u"「傳真」資料格式不符"_s, true},      {"Edit26", 4, u"「電話」資料格式不符"_s, true},
    {"Edit41", 1, u"「統一編號」資料格式不符"_s, false}, {"Edit42", 1, u"「統一編號」資料格式不符"_s, false},
    {"Edit43", 4, u"「統一編號」資料格式不符"_s, false}, {"Edit44", 5, u"「統一編號」資料格式不符"_s, false},
};

struct TypingCase {
    bool telephone;
    QString typed;
    QString accepted;
    bool messageShown; // the field's message after the last key; otherwise the line is empty
};

const TypingCase kTypingCases[] = {
    {true, u"(02)2345-6789"_s, u"(02)2345-6789"_s, false},
    {true, u" "_s, u""_s, true},
    {true, u"+"_s, u""_s, true},
    {true, u"02+"_s, u"02"_s, true},
    {true, u"0a2"_s, u"02"_s, false}, // a passing key empties the line again
    {true, u"02.3#"_s, u"023"_s, true},
    {false, u"04595257"_s, u"04595257"_s, false},
    {false, u"(1)"_s, u"1"_s, true},
    {false, u"12-3"_s, u"123"_s, false},
    {false, u"1 "_s, u"1"_s, true},
    {false, u"A"_s, u""_s, true},
};

TEST(FieldChecksKeys, EveryFilteredFieldTakesItsCharactersKeyByKey) {
    for (const FilteredField& f : kFilteredFields) {
        SCOPED_TRACE(f.name);
        MainWindowFixture w;
        w->setApplyKind(f.applyKind);
        auto* edit = qobject_cast<LineEdit*>(w->control(QLatin1StringView(f.name)));
        ASSERT_NE(edit, nullptr);
        enter(w.window(), edit);
        for (const TypingCase& c : kTypingCases) {
            if (c.telephone != f.telephone) continue;
            SCOPED_TRACE(c.typed.toStdString());
            edit->clear();
            w->ShowMsg(kEarlierMessage);
            MainWindowFixture::type(edit, c.typed);
            EXPECT_EQ(edit->text(), c.accepted);
            EXPECT_EQ(w->messageText(), c.messageShown ? f.message : QString());
        }
        // What an input method commits goes through the same filter; full-width digits are none.
        edit->clear();
        w->ShowMsg(kEarlierMessage);
        QInputMethodEvent commit;
        commit.setCommitString(u"1２"_s);
        QApplication::sendEvent(edit, &commit);
        EXPECT_EQ(edit->text(), u"1"_s);
        EXPECT_EQ(w->messageText(), f.message);
        EXPECT_TRUE(w.messages().empty());
    }
}

// Control keys reach the filter as the platform's characters: backspace 8, line feed 10 (Ctrl+Enter),
// Enter 13, and the clipboard and undo commands under every binding.
struct ControlKeyCase {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool passesTelephone;
    bool passesBusinessNo;
};

const ControlKeyCase kControlKeys[] = {
    {"backspace", Qt::Key_Backspace, Qt::NoModifier, true, true},
    {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, false, true},
    {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, false, true},
    {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, false, true},
    {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, false, true},
    {"Enter", Qt::Key_Return, Qt::NoModifier, false, false},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, false, false},
    {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, false, false},
    {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, false, false},
    {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, false, false},
    {"Esc", Qt::Key_Escape, Qt::NoModifier, false, false},
};

TEST(FieldChecksKeys, ControlKeysPassOrAreRefusedAsThePlatformsCharacters) {
    MainWindowFixture w;
    for (LineEdit* edit : {w->Edit5, w->Edit42}) {
        const bool telephone = edit == w->Edit5;
        const QString message = telephone ? u"「電話號碼」資料格式不符"_s : u"「統一編號」資料格式不符"_s;
        enter(w.window(), edit);
        for (const ControlKeyCase& c : kControlKeys) {
            SCOPED_TRACE(edit->objectName().toStdString() + " " + c.what);
            const bool passes = telephone ? c.passesTelephone : c.passesBusinessNo;
            edit->clear();
            MainWindowFixture::type(edit, u"12"_s);
            edit->setSelection(1, 1);
            QGuiApplication::clipboard()->setText(u"clip"_s);
            w->ShowMsg(kEarlierMessage);

            QTest::keyClick(edit, c.key, c.modifiers);
            MainWindowFixture::settle();

            EXPECT_EQ(w->messageText(), passes ? QString() : message);
            if (!passes) {
                EXPECT_EQ(edit->text(), u"12"_s);
                EXPECT_EQ(QGuiApplication::clipboard()->text(), u"clip"_s);
            }
            EXPECT_TRUE(edit->hasFocus());
        }
    }
}

TEST(FieldChecksKeys, PasteAndUndoPassIntoBusinessNumbersWhateverTheText) {
    MainWindowFixture w;
    enter(w.window(), w->Edit42);
    w->Edit42->setText(u"12"_s);
    w->Edit42->end(false);
    QGuiApplication::clipboard()->setText(u"ab-3"_s);
    QTest::keyClick(w->Edit42, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->Edit42->text(), u"12ab-3"_s);
    QTest::keyClick(w->Edit42, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->Edit42->text(), u"12"_s);
    w->ShowMsg(kEarlierMessage);
    QTest::keyClick(w->Edit42, Qt::Key_Backspace);
    EXPECT_EQ(w->Edit42->text(), u"1"_s);
    EXPECT_TRUE(w->messageText().isEmpty());

    // A telephone field takes nothing from the clipboard.
    enter(w.window(), w->Edit5);
    QTest::keyClick(w->Edit5, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(w->Edit5->text().isEmpty());
    EXPECT_EQ(w->messageText(), u"「電話號碼」資料格式不符"_s);
}

// ---- certificate numbers ------------------------------------------------------------------------

struct CertificateCase {
    const char* variant;
    int applyKind;
    const char* field;
    QString text;
    QString message; // in the message line after leaving; empty: the leave goes through
};

const CertificateCase kCertificateCases[] = {
    {"KVR5501", 2, "MaskEdit2", u"CI"_s, u""_s},
    {"KVR5501", 2, "MaskEdit2", u""_s, u""_s},
    {"KVR5501", 2, "MaskEdit2", u"CI1"_s, u"證書號碼需為13碼 "_s},
    {"KVR5501", 2, "MaskEdit2", u"CI10012345678"_s, u""_s},
    {"KVR5501", 2, "MaskEdit2", u"CX10012345678"_s, u"證書號碼開頭需為 CI "_s},
    {"KVR5501", 2, "MaskEdit2", u"V1001234567"_s, u"證書號碼開頭需為 CI "_s},
    {"KVR5501", 5, "MaskEdit3", u"CI1001234"_s, u"證書號碼需為13碼 "_s},
    {"KVR5501", 5, "MaskEdit3", u"CI10012345678"_s, u""_s},
    {"KVR5501", 5, "MaskEdit3", u"AB10012345678"_s, u"證書號碼開頭需為 CI "_s},
    {"KVR5502", 2, "MaskEdit2", u"V"_s, u""_s},
    {"KVR5502", 2, "MaskEdit2", u"V10"_s, u"證書號碼需為13碼 "_s},
    {"KVR5502", 2, "MaskEdit2", u"V100123456789"_s, u""_s},
    {"KVR5502", 2, "MaskEdit2", u"CI10012345678"_s, u"證書號碼開頭需為 V "_s},
    {"KVR5502", 5, "MaskEdit3", u"X100123456789"_s, u"證書號碼開頭需為 V "_s},
};

TEST(FieldChecksCertificate, LeavingChecksThePrefixThenTheLength) {
    for (const CertificateCase& c : kCertificateCases) {
        SCOPED_TRACE(std::string(c.variant) + " " + c.field + " \"" + c.text.toStdString() + "\"");
        MainWindowFixture w(QString::fromLatin1(c.variant));
        w->setApplyKind(c.applyKind);
        auto* edit = qobject_cast<MaskedEdit*>(w->control(QLatin1StringView(c.field)));
        ASSERT_NE(edit, nullptr);
        enter(w.window(), edit);
        edit->setText(c.text);
        w->ShowMsg(kEarlierMessage);
        tabAway(edit);
        EXPECT_EQ(w->messageText(), c.message);
        if (c.message.isEmpty())
            EXPECT_NE(focused(), edit);
        else
            EXPECT_EQ(focused(), edit);
        EXPECT_TRUE(w.messages().empty());
    }
}

TEST(FieldChecksCertificate, EveryChangeChecksThePrefixAndTakesTheFocusToTheField) {
    MainWindowFixture w;
    w->setApplyKind(2);
    enter(w.window(), w->RadioButton2);
    w->MaskEdit2->setText(u"XI1"_s);
    MainWindowFixture::settle();
    EXPECT_EQ(w->messageText(), u"證書號碼開頭需為 CI "_s);
    EXPECT_EQ(focused(), w->MaskEdit2);
    EXPECT_EQ(w->MaskEdit2->Text().trimmed(), u"XI1"_s); // the text stays as it came

    // A passing change leaves the line alone.
    w->ShowMsg(kEarlierMessage);
    w->MaskEdit2->setText(u"CI1"_s);
    EXPECT_EQ(w->messageText(), kEarlierMessage);

    // A field out of sight keeps the focus where it is; the message still shows.
    w->MaskEdit2->setText(u"CI"_s);
    enter(w.window(), w->Edit1);
    w->MaskEdit2->setText(u"XI2"_s);
    MainWindowFixture::settle();
    EXPECT_EQ(w->messageText(), u"證書號碼開頭需為 CI "_s);
    EXPECT_EQ(focused(), w->Edit1);

    // Typing over the prefix is caught on the key that changes it.
    w->MaskEdit2->setText(u"CI"_s);
    enter(w.window(), w->MaskEdit2);
    w->MaskEdit2->setCursorPosition(0);
    QTest::keyClick(w->MaskEdit2, Qt::Key_Delete);
    MainWindowFixture::settle();
    EXPECT_EQ(w->messageText(), u"證書號碼開頭需為 CI "_s);
}

// ---- business numbers ---------------------------------------------------------------------------

struct BusinessNoCase {
    const char* field;
    int applyKind;
    QString text;
    QString panel; // the message line after leaving
    bool plainBox; // "統編有誤,請重新輸入!!" shown and the field emptied
    bool focusStays;
};

const QString kShort = u"「統一編號」至少輸入八碼!"_s;

const BusinessNoCase kBusinessNoCases[] = {
    {"Edit41", 1, u""_s, u""_s, true, false},
    {"Edit41", 1, u"1234567"_s, kShort, false, true},
    {"Edit41", 1, u" 1234567 "_s, kShort, false, true},
    {"Edit41", 1, u"12345678"_s, u""_s, true, false},
    {"Edit41", 1, u"04595257"_s, u""_s, false, false},
    {"Edit41", 1, u"00000079"_s, u""_s, false, false},
    {"Edit41", 1, u"045952570"_s, u""_s, true, false},
    {"Edit42", 1, u""_s, u""_s, true, false},
    {"Edit42", 1, u"123"_s, kShort, false, true},
    {"Edit42", 1, u"22099131"_s, u""_s, false, false},
    {"Edit42", 1, u"22099132"_s, u""_s, true, false},
    // The licensee's and the surviving applicant's numbers have their length checked only.
    {"Edit43", 4, u""_s, u""_s, false, false},
    {"Edit43", 4, u"1234567"_s, kShort, false, true},
    {"Edit43", 4, u"12345678"_s, u""_s, false, false},
    {"Edit44", 5, u"1"_s, kShort, false, true},
    {"Edit44", 5, u"12345678"_s, u""_s, false, false},
};

TEST(FieldChecksBusinessNo, LeavingChecksTheLengthThenTheChecksum) {
    for (const BusinessNoCase& c : kBusinessNoCases) {
        SCOPED_TRACE(std::string(c.field) + " \"" + c.text.toStdString() + "\"");
        MainWindowFixture w;
        w->setApplyKind(c.applyKind);
        auto* edit = qobject_cast<LineEdit*>(w->control(QLatin1StringView(c.field)));
        ASSERT_NE(edit, nullptr);
        enter(w.window(), edit);
        edit->setText(c.text);
        w->ShowMsg(kEarlierMessage);
        w.messages().clear();
        tabAway(edit);

        EXPECT_EQ(w->messageText(), c.panel);
        EXPECT_EQ(boxTexts(w.messages(), MessageKind::Plain),
                  c.plainBox ? QStringList{u"統編有誤,請重新輸入!!"_s} : QStringList{});
        EXPECT_EQ(edit->text(), c.plainBox ? QString() : c.text);
        EXPECT_EQ(focused() == edit, c.focusStays);
        EXPECT_EQ(w.messages().beeps(), 0);
    }
}

// The premises number looks the applicant up too, always under the applicant's number.
TEST(FieldChecksBusinessNo, ThePremisesNumberStartsTheApplicantLookupFromItsEighthCharacter) {
    ScopedWindowsDirectory windows;
    MainWindowFixture w;
    w->Edit41->setText(u"22099131"_s); // nothing on record yet
    ASSERT_TRUE(ProfileFile::storeInFile(
        TfmBase1::GetIniPath(),
        {u"八碼公司"_s, u"台北市"_s, u"王"_s, u"22099131"_s, u"陳"_s, u"02-1"_s, u"02-2"_s, u"a@b.tw"_s},
        u"22099131"_s));
    enter(w.window(), w->Edit42);
    MainWindowFixture::type(w->Edit42, u"1234567"_s);
    EXPECT_TRUE(w->Edit1->text().isEmpty());
    MainWindowFixture::type(w->Edit42, u"8"_s);
    EXPECT_EQ(w->Edit1->text(), u"八碼公司"_s);
    EXPECT_EQ(w->Edit7->text(), u"a@b.tw"_s);
    EXPECT_EQ(w->Edit42->text(), u"12345678"_s);
}

// ---- commodity code -----------------------------------------------------------------------------

TEST(FieldChecksCommodityCode, ACodeNeedsElevenCharacters) {
    struct Case {
        QString text;
        bool refused;
    };
    const Case cases[] = {
        {u""_s, false},
        {u"8504"_s, true},
        {u"8504409000"_s, true},
        {u"85044090001"_s, false},
        {u"85044090001A"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        MainWindowFixture w;
        enter(w.window(), w->MaskEdit12);
        w->MaskEdit12->setText(c.text);
        w->ShowMsg(kEarlierMessage);
        tabAway(w->MaskEdit12);
        EXPECT_EQ(w->messageText(), c.refused ? u"商品號列至少輸入11碼!"_s : QString());
        EXPECT_EQ(focused() == w->MaskEdit12, c.refused);
        EXPECT_TRUE(w.messages().empty());
    }
}

// ---- dates --------------------------------------------------------------------------------------

struct DateCase {
    const char* field;
    int applyKind;
    QString text;
    QString message; // ErrorMsg; empty: the leave goes through
};

const DateCase kDateCases[] = {
    {"MaskEdit6", 1, u""_s, u""_s},
    {"MaskEdit6", 1, u"1130229"_s, u""_s}, // 2024 is a leap year
    {"MaskEdit6", 1, u"1120229"_s, u"「登錄日期」日期格式不正確!"_s},
    {"MaskEdit6", 1, u"11301"_s, u"「登錄日期」日期格式不正確!"_s},
    {"MaskEdit4", 1, u"1131231"_s, u""_s},
    {"MaskEdit4", 1, u"1131301"_s, u"「證書期限」日期格式不正確!"_s},
    {"MaskEdit4", 1, u"1130400"_s, u"「證書期限」日期格式不正確!"_s},
    {"MaskEdit8", 4, u"0910131"_s, u""_s},
    {"MaskEdit8", 4, u"0910431"_s, u"「授權有效日期」日期格式不正確!"_s},
};

TEST(FieldChecksDates, LeavingADateFieldTestsItsFormat) {
    for (const DateCase& c : kDateCases) {
        SCOPED_TRACE(std::string(c.field) + " \"" + c.text.toStdString() + "\"");
        MainWindowFixture w;
        w->setApplyKind(c.applyKind);
        auto* edit = qobject_cast<MaskedEdit*>(w->control(QLatin1StringView(c.field)));
        ASSERT_NE(edit, nullptr);
        enter(w.window(), edit);
        edit->setText(c.text);
        tabAway(edit);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(w.messages().empty());
            EXPECT_NE(focused(), edit);
            continue;
        }
        ASSERT_EQ(w.messages().messages().size(), 1);
        EXPECT_EQ(w.messages().last().kind, MessageKind::Error);
        EXPECT_EQ(w.messages().last().text, c.message);
        EXPECT_TRUE(w.messages().last().beeped);
        EXPECT_EQ(focused(), edit);
    }
}

// Switching tabs hides the field rather than leaving it, so the check is asked directly here, as
// a leave that another tab's control started would ask it.
TEST(FieldChecksDates, ARefusedDateBringsItsTabsToTheFront) {
    const struct {
        int applyKind;
        const char* field;
        QString text;
    } cases[] = {
        {4, "MaskEdit8", u"0910431"_s}, {1, "MaskEdit6", u"1120229"_s}, {1, "MaskEdit4", u"11212"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        MainWindowFixture w;
        w->setApplyKind(c.applyKind);
        auto* edit = qobject_cast<MaskedEdit*>(w->control(QLatin1StringView(c.field)));
        edit->setText(c.text);
        w->PageControl3->setCurrentWidget(w->TabSheet8);
        w->PageControl2->setCurrentWidget(w->TabSheet5);
        w->PageControl1->setCurrentWidget(w->TabSheet14);
        ASSERT_FALSE(edit->isVisible());
        bool canLeave = true;
        edit->OnValid(edit, canLeave);
        MainWindowFixture::settle();
        EXPECT_FALSE(canLeave);
        EXPECT_TRUE(edit->isVisible()); // every tab that holds it is in front
        EXPECT_EQ(focused(), edit);
        EXPECT_EQ(w.messages().messages().size(), 1);
    }
}

// A letter where a number is read: the conversion error through the application's handler, the
// user kept in the field, and the program goes on.
TEST(FieldChecksDates, ALetterInADateShowsTheConversionErrorAndKeepsTheField) {
    struct Case {
        const char* field;
        int applyKind;
        QString text;
        QString error;
    };
    const Case cases[] = {
        {"MaskEdit6", 1, u"113010A"_s, u"'0A' is not a valid integer value"_s},
        {"MaskEdit4", 1, u"113123Z"_s, u"'3Z' is not a valid integer value"_s},
        {"MaskEdit8", 4, u"091013X"_s, u"'3X' is not a valid integer value"_s},
        {"MaskEdit5", 1, u"114010B"_s, u"'0B' is not a valid integer value"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        MainWindowFixture w;
        w->setApplyKind(c.applyKind);
        auto* edit = qobject_cast<MaskedEdit*>(w->control(QLatin1StringView(c.field)));
        enter(w.window(), edit);
        edit->setText(c.text);
        tabAway(edit);
        ASSERT_EQ(w.messages().messages().size(), 1);
        EXPECT_EQ(w.messages().last().kind, MessageKind::Error);
        EXPECT_EQ(w.messages().last().text, c.error);
        EXPECT_EQ(focused(), edit);

        // Still working: a good date leaves.
        edit->setText(c.applyKind == 4 ? u"0910131"_s : u"1991231"_s);
        tabAway(edit);
        EXPECT_NE(focused(), edit);
        EXPECT_EQ(w.messages().messages().size(), 1);
    }
}

// ---- refused leaves next to each other ----------------------------------------------------------

TEST(FieldChecksFocus, ARefusedLeaveIntoAnotherRefusingFieldDoesNotBounce) {
    MainWindowFixture w;
    enter(w.window(), w->MaskEdit6);
    w->MaskEdit6->setText(u"1121301"_s);
    w->MaskEdit4->setText(u"1121301"_s);
    w->MaskEdit4->setFocus(Qt::MouseFocusReason);
    for (int i = 0; i < 10; ++i)
        MainWindowFixture::settle();
    EXPECT_EQ(focused(), w->MaskEdit6);
    EXPECT_EQ(w.messages().texts(), QStringList{u"「登錄日期」日期格式不正確!"_s});

    // A plain edit, which can only send the focus back after it moved, next to a date that would
    // refuse as well.
    w.messages().clear();
    w->MaskEdit6->setText(QString());
    enter(w.window(), w->Edit42);
    w->Edit42->setText(u"1234567"_s);
    w->MaskEdit5->setText(u"114"_s);
    w->MaskEdit5->setFocus(Qt::MouseFocusReason);
    for (int i = 0; i < 10; ++i)
        MainWindowFixture::settle();
    EXPECT_EQ(focused(), w->Edit42);
    EXPECT_EQ(w->messageText(), kShort);
    EXPECT_TRUE(w.messages().empty());

    // Once the number is right, the move goes through and the date has its turn.
    w->Edit42->setText(u"22099131"_s);
    w->MaskEdit5->setFocus(Qt::MouseFocusReason);
    MainWindowFixture::settle();
    EXPECT_EQ(focused(), w->MaskEdit5);
    tabAway(w->MaskEdit5);
    EXPECT_EQ(focused(), w->MaskEdit5);
    EXPECT_EQ(w.messages().texts(), QStringList{u"「有效期限」日期格式不正確!"_s});
}

} // namespace
