/*
 * Checks that a message box is built with the right face, icon, title, text and buttons for its
 * kind, and that the blocking call returns the button pressed. A table holds one row for each
 * kind, and one helper compares a box with its row. The same helper serves boxes only prepared and
 * a box really on screen, so both routes are held to the same look. The last test swaps the
 * installed provider for its duration and must put it back.
 */
#include "base/MessageProvider.h"
#include "base/Fonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct KindCase {
    MessageKind kind;
    QMessageBox::Icon icon;
    QString title;
    QMessageBox::StandardButtons buttons;
    QStringList labels; // as the box shows them, in its order
};

// The ampersand marks the shortcut letter and is part of what text() returns, so the Yes and No
// labels are expected with it.
const KindCase kKinds[] = {
    {MessageKind::Error, QMessageBox::Critical, u"Error"_s, QMessageBox::Ok, {u"OK"_s}},
    {MessageKind::Warning, QMessageBox::Warning, u"Warning"_s, QMessageBox::Ok, {u"OK"_s}},
    {MessageKind::Information, QMessageBox::Information, u"Information"_s, QMessageBox::Ok, {u"OK"_s}},
    {MessageKind::Confirmation, QMessageBox::Question, u"Confirm"_s, QMessageBox::Yes | QMessageBox::No,
     {u"&Yes"_s, u"&No"_s}},
};

// Compares family and point size only; weight and slant do not count.
bool sameFace(const QFont& a, const QFont& b) {
    return a.family() == b.family() && a.pointSize() == b.pointSize();
}

// What a person sees of a box: its face (and its text's), icon, title, text and button labels.
void expectLooksAsAsked(QMessageBox& box, const KindCase& c, const QString& text) {
    // A failed ASSERT in this helper leaves only the helper, not the calling test; the trace names
    // the row at fault.
    SCOPED_TRACE(c.title.toStdString());
    EXPECT_TRUE(sameFace(box.font(), messageFace()));
    const auto* label = box.findChild<QLabel*>(u"qt_msgbox_label"_s);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(sameFace(label->font(), messageFace()));
    EXPECT_EQ(label->text(), text);
    EXPECT_EQ(box.windowTitle(), c.title);
    EXPECT_EQ(box.icon(), c.icon);
    // The platform's standard picture of the kind.
    EXPECT_FALSE(box.iconPixmap().isNull());
    // Pixmaps have no comparison of their own, so the pictures are compared as images.
    EXPECT_EQ(box.iconPixmap().toImage(), QMessageBox::standardIcon(c.icon).toImage());
    QStringList labels;
    for (QAbstractButton* button : box.buttons()) {
        labels << button->text();
        EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
    }
    // Both lists are sorted, because the order of buttons() is not what is checked here, only
    // which labels there are.
    labels.sort();
    QStringList expected = c.labels;
    expected.sort();
    EXPECT_EQ(labels, expected);
}

} // namespace

// The face is that of the base window's message line, larger than the platform's default.
TEST(MessageBox, TheMessageFaceIsTheMessageLinesFace) {
    EXPECT_EQ(messageFace().families(), designFont(u"新細明體"_s, 14).families());
    EXPECT_EQ(messageFace().pointSize(), 14);
    EXPECT_GT(messageFace().pointSize(), QApplication::font().pointSize());
}

TEST(MessageBox, EachKindShowsItsStandardIconInTheMessageFaceWithItsTextsAndButtons) {
    for (const KindCase& c : kKinds) {
        MessageRequest request;
        request.kind = c.kind;
        request.text = u"代碼不存在，請重新輸入！"_s;
        request.buttons = c.buttons;
        QMessageBox box;
        // The returned list holds the custom buttons; these requests ask for none, so it must be
        // empty.
        EXPECT_TRUE(prepareMessageBox(box, request).isEmpty());
        expectLooksAsAsked(box, c, request.text);
    }
    // A box with no kind has no picture; a title given replaces the kind's.
    MessageRequest plain;
    plain.caption = u"商品驗證登錄"_s;
    plain.text = u"系列型號資料重複輸入!!"_s;
    QMessageBox box;
    prepareMessageBox(box, plain);
    EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box.windowTitle(), plain.caption);
    EXPECT_TRUE(sameFace(box.font(), messageFace()));
}

TEST(MessageBox, CustomButtonsKeepTheirTextsAndOrderAndTheFirstIsTheDefault) {
    MessageRequest request;
    request.kind = MessageKind::Confirmation;
    request.text = u"是否覆蓋?"_s;
    request.customButtons = {u"是"_s, u"否"_s};
    QMessageBox box;
    const QList<QAbstractButton*> custom = prepareMessageBox(box, request);
    ASSERT_EQ(custom.size(), 2);
    EXPECT_EQ(custom[0]->text(), u"是"_s);
    EXPECT_EQ(custom[1]->text(), u"否"_s);
    EXPECT_EQ(box.defaultButton(), custom[0]);
    // Two in total means that the custom buttons stand alone, with no standard button added beside
    // them.
    EXPECT_EQ(box.buttons().size(), 2);
    for (QAbstractButton* button : custom)
        EXPECT_TRUE(button->icon().isNull());
}

// The program's own provider shows the box so prepared, and answers with the button pressed.
TEST(MessageBox, TheProgramsBoxesAreShownSoAndAnswerWithTheButtonPressed) {
    // install() hands back the provider that was in place; it is kept here and returned at the
    // end, so that later tests find it again.
    auto recorder = MessageProvider::install(nullptr);
    for (const KindCase& c : kKinds) {
        bool seen = false;
        // showMessage() does not return until the box is closed, so the check and the click are
        // queued first and run from the box's own event loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            expectLooksAsAsked(*box, c, u"資料尚未儲存,確定結束？"_s);
            seen = true;
            // The confirmation is answered with No, the other kinds with OK, their only button.
            box->button(c.buttons & QMessageBox::No ? QMessageBox::No : QMessageBox::Ok)->click();
        });
        const int answer = showMessage(nullptr, c.kind, u"資料尚未儲存,確定結束？"_s, c.buttons);
        EXPECT_TRUE(seen);
        EXPECT_EQ(answer, c.buttons & QMessageBox::No ? QMessageBox::No : QMessageBox::Ok);
    }
    MessageProvider::install(std::move(recorder));
}
