/*
 * These tests fill the window's fields, run its clearing and check what is emptied and what stays,
 * then check the offer to copy the applicant into the premises grid. Clearing follows the current
 * kind: fields filled under another kind keep their text and show it again when that kind returns.
 * The copy tests queue the answer first and then leave the applicant tab, because the question
 * comes up during the tab change and focus move. A test builds its own window, so nothing carries
 * over between tests.
 */
#include "support/MainWindowFixture.h"

#include "controls/LineEdit.h"
#include "controls/MaskedEdit.h"
#include "controls/MemoEdit.h"
#include "controls/RadioGroup.h"
#include "controls/StringGrid.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Cells are addressed column first, then row. Row 0 is the heading, and its cell (0, 0) holds the
// number of filled rows as text. One filled row therefore means "1" there and a row count of 3:
// heading, data and a blank row.
void fillRow(StringGrid* g, const QString& text) {
    g->setCells(1, 1, text);
    g->setRowCount(3);
    g->setCells(0, 0, QStringLiteral("1"));
}

TEST(Clearing, ClearsTheShownSectionsAndKeepsTheHiddenOnes) {
    MainWindowFixture w;
    // Kind 4 is filled before the switch to kind 1, so its fields are out of view when the clear
    // command runs.
    w->setApplyKind(4);
    w->Edit23->setText(QStringLiteral("被授權公司"));
    w->MaskEdit8->setText(QStringLiteral("0950101"));
    w->setApplyKind(1);
    w->MaskEdit1->setText(QStringLiteral("1ABCD"));
    w->Edit1->setText(QStringLiteral("申請公司"));
    w->Edit41->setText(QStringLiteral("12345678"));
    w->Edit11->setText(QStringLiteral("產品"));
    fillRow(w->AdvSG1, QStringLiteral("12345678"));
    fillRow(w->AdvSG3, QStringLiteral("M-1"));
    w->RadioGroup2->setItemIndex(3);

    w->ClearCommand();
    EXPECT_TRUE(w->MaskEdit1->Text().isEmpty());
    // The cleared number is its prefix padded with 12 blanks to the full length: 2 + 12 = 14, the
    // maximum checked next.
    EXPECT_EQ(w->MaskEdit2->Text(), QStringLiteral("CI") + QString(12, ' '));
    EXPECT_EQ(w->MaskEdit2->MaxLength(), 14);
    EXPECT_TRUE(w->Edit1->text().isEmpty());
    EXPECT_TRUE(w->Edit41->text().isEmpty());
    EXPECT_TRUE(w->Edit11->text().isEmpty());
    // An emptied grid keeps two rows, the heading and one blank row, and its counter reads "0"
    // rather than being empty.
    for (StringGrid* g : {w->AdvSG1, w->AdvSG3}) {
        EXPECT_EQ(g->Cells(0, 0), QStringLiteral("0"));
        EXPECT_EQ(g->RowCount(), 2);
        EXPECT_TRUE(g->Cells(1, 1).isEmpty());
    }
    EXPECT_EQ(w->ApplyKind(), 1); // kind and mode stay
    EXPECT_EQ(w->ApplyMode(), 3);
    EXPECT_EQ(w->HiComboBox1->currentText(), QStringLiteral("財團法人台灣電子檢驗中心"));
    EXPECT_TRUE(w->messageText().isEmpty());

    // Going back to kind 4 proves that neither the clearing nor the change of kind touched its
    // fields.
    w->setApplyKind(4);
    EXPECT_EQ(w->Edit23->text(), QStringLiteral("被授權公司"));
    EXPECT_EQ(w->MaskEdit8->Text(), QStringLiteral("0950101"));
}

TEST(Clearing, VoluntaryClearingUsesItsPrefixAndEmptiesTheCategories) {
    MainWindowFixture w(QStringLiteral("KVR5502"));
    fillRow(w->AdvSG2_1, QStringLiteral("1.交流馬達電容器"));
    w->ClearCommand();
    EXPECT_EQ(w->AdvSG2_1->Cells(0, 0), QStringLiteral("0"));
    // This variant's prefix is one letter, so the length is 1 + 12 = 13.
    EXPECT_EQ(w->MaskEdit2->Text(), QStringLiteral("V") + QString(12, ' '));
    EXPECT_EQ(w->MaskEdit2->MaxLength(), 13);
}

TEST(Clearing, EverySectionOfItsKindIsCleared) {
    MainWindowFixture w;
    struct Case {
        int kind;
        QWidget* (*field)(TfmBase1&);
    };
    const Case cases[] = {
        {6, [](TfmBase1& t) -> QWidget* { return t.Edit31; }},
        {7, [](TfmBase1& t) -> QWidget* { return t.Edit21; }},
        {4, [](TfmBase1& t) -> QWidget* { return t.Edit45; }},
        {5, [](TfmBase1& t) -> QWidget* { return t.Edit38; }},
    };
    for (const auto& c : cases) {
        w->setApplyKind(c.kind);
        // The cast is unchecked, so a field added to the cases must be a LineEdit.
        auto* edit = static_cast<LineEdit*>(c.field(w.window()));
        edit->setText(QStringLiteral("x"));
        w->ClearScreen();
        EXPECT_TRUE(edit->text().isEmpty()) << c.kind;
    }
    // The loop ended on kind 5, so the kind of the memo has to be chosen again before it is
    // filled.
    w->setApplyKind(7);
    w->Memo1->setText(QStringLiteral("原因"));
    w->ClearScreen();
    EXPECT_TRUE(w->Memo1->Text().isEmpty());
}

class ApplicantCopy : public ::testing::Test {
protected:
    // Puts the focus in an applicant field first, so that there is a real departure both from the
    // tab and from the field. Any answer must be queued before this call.
    void leaveApplicantTab() {
        w->PageControl1->setCurrentWidget(w->TabSheet14);
        MainWindowFixture::focus(w->Edit2);
        w->PageControl1->setCurrentWidget(w->TabSheet1);
        MainWindowFixture::focus(w->MaskEdit1);
    }
    MainWindowFixture w;
};

TEST_F(ApplicantCopy, OffersTheApplicantAsFirstPremises) {
    w->Edit41->setText(QStringLiteral("12345678"));
    w->Edit1->setText(QStringLiteral("申請公司"));
    w->Edit2->setText(QStringLiteral(" 台北市 "));
    // The answer is an index into the custom buttons, so 0 is the first one, yes.
    w.messages().queueAnswer(0); // 是
    leaveApplicantTab();
    ASSERT_EQ(w.messages().messages().size(), 1);
    const RecordedMessage& m = w.messages().last();
    EXPECT_EQ(m.caption, QStringLiteral("警告"));
    EXPECT_EQ(m.text, QStringLiteral("是否要在生產廠場新增一筆申請人基本資料(Y/N)?"));
    EXPECT_EQ(m.customButtons, (QStringList{"是", "否"}));
    EXPECT_EQ(w->AdvSG1->Cells(0, 0), QStringLiteral("1"));
    EXPECT_EQ(w->AdvSG1->Cells(1, 1), QStringLiteral("12345678"));
    EXPECT_EQ(w->AdvSG1->Cells(3, 1), QStringLiteral("申請公司"));
    // The address was typed with blanks around it and arrives in the grid trimmed.
    EXPECT_EQ(w->AdvSG1->Cells(4, 1), QStringLiteral("台北市"));
    EXPECT_TRUE(w->AdvSG1->Cells(2, 1).isEmpty());
    // The current row is the blank one after the new entry in row 1.
    EXPECT_EQ(w->AdvSG1->Row(), 2);

    leaveApplicantTab(); // the row exists now
    EXPECT_EQ(w.messages().messages().size(), 1);
}

TEST_F(ApplicantCopy, AsksAgainAfterNoAndNotWithoutANumberOrPremises) {
    w->Edit41->setText(QStringLiteral("12345678"));
    w.messages().queueAnswer(1); // 否
    leaveApplicantTab();
    EXPECT_EQ(w->AdvSG1->Cells(0, 0), QStringLiteral("0"));
    // A refusal is not remembered: the grid still lacks the number, so leaving again brings the
    // second message.
    leaveApplicantTab();
    EXPECT_EQ(w.messages().messages().size(), 2);

    // Emptied so that the last check covers just the two silent cases: no number, then a number
    // under kind 5.
    w.messages().clear();
    w->Edit41->setText(QString());
    leaveApplicantTab();
    w->Edit41->setText(QStringLiteral("12345678"));
    w->setApplyKind(5);
    leaveApplicantTab();
    EXPECT_TRUE(w.messages().empty());
}

TEST_F(ApplicantCopy, BlanksAroundTheRowsNumberStillMatch) {
    w->Edit41->setText(QStringLiteral("12345678"));
    w->AdvSG1->setCells(1, 1, QStringLiteral(" 12345678 "));
    w->AdvSG1->setRowCount(3);
    w->AdvSG1->setCells(0, 0, QStringLiteral("1"));
    leaveApplicantTab();
    EXPECT_TRUE(w.messages().empty());
    // One digit differs, so the row no longer counts as the applicant's and the question comes.
    w->AdvSG1->setCells(1, 1, QStringLiteral("12345679"));
    leaveApplicantTab();
    EXPECT_EQ(w.messages().messages().size(), 1);
}

} // namespace
