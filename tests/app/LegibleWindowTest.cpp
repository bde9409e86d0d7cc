// What a user reads on the main window: faces and sizes, open lists, fitted lists, the toolbar's
// pictures and grid, disabled fields.

#include "support/FaceRuns.h"
#include "support/MainWindowFixture.h"

#include "app/CommandPictures.h"

#include "base/Fonts.h"
#include "base/MessageProvider.h"
#include "controls/LineEdit.h"
#include "controls/MaskedEdit.h"
#include "controls/StringGrid.h"
#include "controls/THCodeBox.h"
#include "controls/THComboBox.h"
#include "controls/THCoreNavigator.h"
#include "controls/TStyleSet.h"
#include "controls/TextContrast.h"
#include "controls/ToolbarButtonStyle.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QTemporaryDir>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kMixed = u"臺灣檢驗科技 user1@examp1e.com.tw CI-0O1Il"_s;
const QString kChinese = u"臺灣檢驗科技"_s;
const QString kLatin = u"user1@examp1e.com.tw CI-0O1Il"_s;

template <typename T> QList<T*> all(TfmBase1& w) { return w.findChildren<T*>(); }

QString nameOf(const QWidget* widget) {
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// Puts a list's tab in front, all the way up.
void bringForward(QWidget* page) {
    for (QWidget* w = page; w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr)) {
            const int index = tabs->indexOf(w);
            if (index >= 0) {
                tabs->setTabVisible(index, true);
                tabs->setCurrentIndex(index);
            }
        }
    MainWindowFixture::settle();
}

} // namespace

TEST(LegibleWindow, EveryControlDrawsLatinInTheLatinFaceAndChineseInTheMingFace) {
    MainWindowFixture w;
    int seen = 0;
    for (QWidget* control : w->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control) &&
            !qobject_cast<StringGrid*>(control) && !qobject_cast<QLabel*>(control) &&
            !qobject_cast<QAbstractButton*>(control))
            continue;
        ++seen;
        SCOPED_TRACE(nameOf(control).toStdString());
        EXPECT_EQ(facesDrawing(control->font(), kMixed, kChinese), faces(mingFaceName()));
        EXPECT_EQ(facesDrawing(control->font(), kMixed, kLatin), faces(latinFaceName()));
    }
    EXPECT_GT(seen, 100);
}

// Edits, combos and lists side by side read in one size.
TEST(LegibleWindow, EditsCombosAndListsShareOneSize) {
    MainWindowFixture w;
    const int size = w->panMain->font().pointSize();
    EXPECT_EQ(size, 14);
    for (QWidget* control : w->panMain->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control) &&
            !qobject_cast<StringGrid*>(control))
            continue;
        EXPECT_EQ(control->font().pointSize(), size) << nameOf(control).toStdString();
        if (auto* grid = qobject_cast<StringGrid*>(control)) {
            EXPECT_EQ(grid->horizontalHeader()->font().pointSize(), size) << nameOf(control).toStdString();
        }
    }
    // The boxes speak in the message line's face.
    const auto* line = w->panMsg->findChild<QLabel*>(u"panMsgText"_s);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(messageFace().family(), line->font().family());
    EXPECT_EQ(messageFace().pointSize(), line->font().pointSize());
}

// Every code box's and combo's open list holds its entries whole, within the screen.
TEST(LegibleWindow, EveryDropDownOpensWideEnoughForItsEntries) {
    MainWindowFixture w;
    int opened = 0;
    for (THCustomComboBox* combo : all<THCustomComboBox>(w.window())) {
        if (combo->count() == 0) continue;
        bringForward(combo);
        combo->setEnabled(true);
        combo->setReadOnlyList(false);
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        if (!list->isVisible()) continue;
        ++opened;
        const QFontMetrics metrics(list->font());
        const QRect screen = combo->screen()->availableGeometry();
        EXPECT_LE(list->window()->width(), screen.width());
        for (int row = 0; row < combo->count(); ++row) {
            const int text = metrics.horizontalAdvance(combo->itemText(row));
            if (text > screen.width() - 40) continue;
            EXPECT_GE(list->visualRect(list->model()->index(row, 0)).width(), text)
                << nameOf(combo).toStdString() << ": " << combo->itemText(row).toStdString();
        }
        combo->hidePopup();
    }
    EXPECT_GE(opened, 6); // institution, issuer, two countries, certificate kind, change item
}

// The widest list, the premises, holds typical values at the window's full width without
// sideways scrolling, its codes, numbers and dates whole.
TEST(LegibleWindow, ThePremisesListFitsTheWindowWithoutSidewaysScrolling) {
    MainWindowFixture w;
    w->resize(800, 800);
    StringGrid* grid = w->AdvSG1;
    bringForward(grid);
    const QStringList row{u"12345675"_s, u"TW"_s, u"臺灣測試電子股份有限公司"_s, u"新竹市東區力行六路18號"_s,
                          u"TW-TUVAP"_s, u"QMS-TW-2026-001017"_s, u"1151231"_s,
                          u"Taiwan Test Electronics Co., Ltd."_s, u"No. 18, Lixing 6th Rd., Hsinchu"_s};
    for (const bool filled : {false, true}) {
        if (filled) {
            grid->setRowCount(3);
            for (int col = 1; col <= row.size(); ++col)
                grid->setCells(col, 1, row[col - 1]);
            grid->setCells(0, 0, u"1"_s);
        }
        MainWindowFixture::settle();
        SCOPED_TRACE(filled ? "filled" : "empty");
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        int total = 0;
        for (int col = 1; col < grid->ColCount(); ++col)
            total += grid->ColWidths(col);
        EXPECT_EQ(total, grid->viewport()->width());
        if (filled) {
            // The longer numbers may be cut (their tooltip holds them) so that names keep some room.
            for (int col : {1, 2, 5, 7})
                EXPECT_EQ(grid->cutCellText(col, 1), QString()) << grid->Cells(col, 0).toStdString();
        }
    }
    // Every one-column list uses its whole width.
    for (StringGrid* list : all<StringGrid>(w.window()))
        if (list->ColCount() == 2) {
            bringForward(list);
            EXPECT_EQ(list->ColWidths(1), list->viewport()->width()) << nameOf(list).toStdString();
        }
}

TEST(LegibleWindow, ToolbarButtonsHavePicturesAreFlatAndShareColumns) {
    MainWindowFixture w;
    const QList<QToolButton*> buttons{w->SpeedButton6, w->SpeedButton5, w->SpeedButton4, w->SpeedButton60,
                                      w->SpeedButton0, w->SpeedButton69, w->NAV->Buttons(tbbClose)};
    const int firstRow = buttons.first()->y();
    QList<int> firstRowPictures;
    for (QToolButton* b : buttons)
        if (b->y() == firstRow) firstRowPictures << b->x() + ToolbarButtonStyle::pictureRect(b).x();
    int secondRow = 0;
    for (QToolButton* b : buttons) {
        SCOPED_TRACE(b->text().toStdString());
        EXPECT_FALSE(b->icon().isNull());
        EXPECT_TRUE(b->autoRaise());
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        // Picture and caption both inside the button, the caption whole.
        const QRect picture = ToolbarButtonStyle::pictureRect(b);
        const QRect caption = ToolbarButtonStyle::captionRect(b);
        EXPECT_TRUE(b->rect().contains(picture));
        EXPECT_GE(caption.width(), b->fontMetrics().horizontalAdvance(b->text()));
        EXPECT_GE(caption.left(), picture.right());
        if (b->y() != firstRow) {
            ++secondRow;
            EXPECT_TRUE(firstRowPictures.contains(b->x() + picture.x())) << "picture at " << b->x() + picture.x();
        }
    }
    EXPECT_GE(secondRow, 1);
}

// A disabled field keeps readable text on each role's colour (a greyed certificate prefix on
// aqua, say).
TEST(LegibleWindow, DisabledFieldsKeepReadableTextOnEveryRolesColour) {
    MainWindowFixture w;
    TStyleSet scheme;
    scheme.applySuiteScheme();
    for (TControlType role : {ctNone, ctDisplay, ctMustKeyin, ctCode, ctIgnore, ctInQuery}) {
        LineEdit edit;
        edit.setStyleColor(scheme.entry(role).Color());
        edit.setEnabled(false);
        const QPalette p = edit.palette();
        EXPECT_GE(TextContrast::ratio(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Disabled, QPalette::Base)),
                  TextContrast::kReadable)
            << "role " << role;
    }
    // The certificate-number field of a change, disabled with its prefix until the kind is chosen.
    MaskedEdit* prefix = w->MaskEdit2;
    ASSERT_FALSE(prefix->isEnabled());
    const QPalette p = prefix->palette();
    EXPECT_GE(TextContrast::ratio(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Disabled, QPalette::Base)),
              TextContrast::kReadable);
    // Still told apart from enabled text.
    EXPECT_NE(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Active, QPalette::Text));
}

// The Latin face's deeper descent must neither push the window past the size it is made for nor
// cut the letters of a field.
TEST(LegibleWindow, TheWindowKeepsItsSizeAndEveryFieldHoldsALatinLineWhole) {
    MainWindowFixture w;
    for (QTabWidget* tabs : w->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            MainWindowFixture::settle();
            EXPECT_LE(w->minimumSizeHint().height(), 668) << tabs->tabText(i).toStdString();
            EXPECT_LE(w->minimumSizeHint().width(), 800) << tabs->tabText(i).toStdString();
        }
    int seen = 0;
    for (QLineEdit* edit : w->findChildren<QLineEdit*>()) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        // At the height the layout gives it, whichever tab happens to be in front.
        option.rect = QRect(QPoint(), edit->sizeHint());
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        const QRect text = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        const QFontMetrics latin(edit->font());
        // The edit keeps one pixel of margin above and below its line.
        EXPECT_GE(text.height() - 2, latin.ascent() + latin.descent()) << nameOf(edit).toStdString();
        ++seen;
    }
    EXPECT_GT(seen, 50);
}

// A desktop theme's picture is taken where it has one, the program's drawing where it has none;
// without a desktop theme (only the hicolor fallback) the drawing, without looking.
TEST(LegibleWindow, CommandPicturesComeFromTheDesktopThemeWhenThereIsOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Both themes have the save picture, so only not looking leaves hicolor's unused.
    for (const QString& name : {u"tiny"_s, u"hicolor"_s}) {
        QDir(dir.path()).mkpath(name + u"/16x16/actions"_s);
        QFile index(dir.filePath(name + u"/index.theme"_s));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=" + name.toLatin1() +
                    "\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n");
        QPixmap save(16, 16);
        save.fill(Qt::red);
        ASSERT_TRUE(save.save(dir.filePath(name + u"/16x16/actions/document-save.png"_s)));
    }

    const QStringList paths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    QIcon::setThemeSearchPaths({dir.path()});
    struct Case {
        QString theme;
        Command command;
        bool fromTheme;
    };
    for (const Case& c : {Case{u"tiny"_s, Command::Save, true}, Case{u"tiny"_s, Command::Read, false},
                          Case{u"hicolor"_s, Command::Save, false}, Case{QString(), Command::Save, false}}) {
        QIcon::setThemeName(c.theme);
        const QIcon picture = commandPicture(c.command);
        SCOPED_TRACE((c.theme + u" "_s + QString::number(int(c.command))).toStdString());
        EXPECT_FALSE(picture.isNull());
        EXPECT_EQ(picture.name() == u"document-save"_s, c.fromTheme);
        if (c.fromTheme) {
            EXPECT_EQ(picture.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
        }
    }
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(theme);
}
