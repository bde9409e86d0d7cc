// The whole-application check on the real window: filled in failure by failure from an empty
// window up to an application that passes, for every kind and for the mode families, in both
// variants. Values are set by program so that only the check itself is under test.

#include "support/MainWindowFixture.h"

#include "apply/ProgramVariant.h"
#include "apply/RocDate.h"
#include "controls/LineEdit.h"
#include "controls/MaskedEdit.h"
#include "controls/MemoEdit.h"
#include "controls/RadioGroup.h"
#include "controls/StringGrid.h"
#include "controls/THCodeBox.h"
#include "controls/THComboBox.h"

#include <QApplication>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Expected as a warning only: the check shows it and carries on. It comes up once MaskEdit5 holds
// 0990101, a real day in ROC year 99 (2010), and again in the passing run at the end of the walk.
const QString kExpired = u"ISO證書已過期，請重新填寫!"_s;
const QString kIssuerRefused =
    u"品管證書核發機構所核發之品管證書非本局認可範圍，請逕與品管證書核發機構聯繫或逕洽本局"_s;

// Looks the control up by object name below the window's content. A miss records a test failure
// and returns null but does not stop the caller, so names passed in must exist.
QWidget* named(TfmBase1& w, const QString& name) {
    QWidget* found = w.content()->findChild<QWidget*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Picks the setter by the control's real type. Whatever is not a masked edit, memo or code box is
// cast to LineEdit unchecked, so only line edits may reach the last branch.
void setText(TfmBase1& w, const char* control, const QString& text) {
    QWidget* c = named(w, QString::fromLatin1(control));
    if (auto* m = qobject_cast<MaskedEdit*>(c))
        m->setText(text);
    else if (auto* memo = qobject_cast<MemoEdit*>(c))
        memo->setText(text);
    else if (auto* box = qobject_cast<THCodeBox*>(c))
        box->setCodeText(text);
    else
        static_cast<LineEdit*>(c)->setText(text);
}

// Writes a list's rows straight into its grid, with the count in the header cell.
void setRows(TfmBase1& w, const char* section, const QList<QStringList>& rows) {
    const Record::ListDef* list = Record::findList(QLatin1StringView(section));
    ASSERT_NE(list, nullptr);
    StringGrid* grid = w.grid(list->grid);
    // Row 0 is the header and one empty row stays below the data: two records give four grid rows,
    // with data in rows 1 and 2. Column 0 is left to the header as well, so field 0 of a record
    // lands in column 1.
    grid->setRowCount(static_cast<int>(rows.size()) + 2);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid->setCells(c + 1, r + 1, rows[r][c]);
    grid->setCells(0, 0, QString::number(rows.size()));
}

// Takes grid coordinates, not record indexes: column 5 of row 2 is field 4 of the second record.
void setCell(TfmBase1& w, const char* gridName, int col, int row, const QString& text) {
    w.grid(QLatin1StringView(gridName))->setCells(col, row, text);
}

// Whether the sheet and every page that holds it are the shown pages of their tabs.
bool inFront(QWidget* sheet) {
    // Climbs from the sheet to the top because tab controls are nested: a sheet can be current in
    // its own tabs while the page around them is hidden.
    for (QWidget* page = sheet; page; page = page->parentWidget()) {
        // QTabWidget keeps its pages in an inner stacked widget, so the tab control is the page's
        // grandparent. The indexOf test below drops grandparents that are tab widgets but do not
        // hold this widget as a page.
        auto* tabs =
            qobject_cast<QTabWidget*>(page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr);
        if (tabs && tabs->indexOf(page) >= 0 && tabs->currentWidget() != page) return false;
    }
    return true;
}

// Composite controls such as a code box hand the focus to an inner edit, so focus on a descendant
// counts as focus on the control.
bool holdsFocus(QWidget* control) {
    QWidget* focused = QApplication::focusWidget();
    return focused && (focused == control || control->isAncestorOf(focused));
}

// One expected failure of checkData and the way past it. The test compares the boxes, the tabs and
// the focus with these fields, then runs `fix` so that the next call gets further. `test` is used
// in the trace output only; a wrong number there fails nothing.
struct Step {
    int test; // the numbered test expected to fail
    MessageKind kind;
    QString message;
    const char* sheet; // null: the tabs stay as they were
    const char* focus; // null: the focus stays where it was
    std::function<void(TfmBase1&)> fix;
    QStringList warnings; // error boxes shown before the failure
};

// One parameter set of the walk: program variant, application kind and mode index. `walk` derives
// the expected failures from these values alone.
struct Family {
    const char* variant;
    int kind;
    int mode;
    bool premisesEntry; // also walk the premises expiry and issuer-country tests
};

const MessageKind Info = MessageKind::Information;
const MessageKind Error = MessageKind::Error;

// A complete premises record in field order. setRows shifts it by one column, so field 4, the
// certificate issuer, lands in grid column 5 and field 6, the expiry date, in column 7.
const QStringList kPremisesRow{u"22099131"_s, u"TW"_s,      u"廠"_s,    u"址"_s,    u"TW-SGS"_s,
                               u"Q-1"_s,      u"1150101"_s, u"Plant"_s, u"Road 1"_s};

// The expected text is read from the record table, so rewording a hint there changes the
// expectation with it. The control must be in that table, as the result is dereferenced unchecked.
QString hint(const char* control) {
    return Record::findControl(QLatin1StringView(control))->hint.toString();
}

// The common case of a required field left empty: an information box with the control's hint, its
// sheet in front and the focus in it. The fix types `value`, by default a single x, so use it
// where any text satisfies the check.
Step fillStep(int test, const char* sheet, const char* control, const QString& value = u"x"_s) {
    return {test,  Info,    hint(control),
            sheet, control, [control, value](TfmBase1& w) { setText(w, control, value); },
            {}};
}

// The failures an empty window of the family shows one after the other, each with the fix that
// gets past it.
QList<Step> walk(const Family& f) {
    const bool voluntary = QByteArray(f.variant) == "KVR5502";
    const int k = f.kind;
    // Only kind 1 in modes 2, 3 and 4 demands issuer and expiry date in each premises row. The
    // other kind 1 families get the same row with those cells blank and must pass.
    const bool qualityColumns = k == 1 && (f.mode == 2 || f.mode == 3 || f.mode == 4);
    // Among the families instantiated below, only KVR5501 with kind 1 and mode 2 meets this, so it
    // alone walks step 21.
    const bool issuerRule = f.premisesEntry && (f.mode == 2 || f.mode == 3) && !voluntary;
    QList<Step> steps;

    // The steps must be appended in the order checkData tests things, since each call is expected
    // to stop at the first failure left. The certificate number differs by variant in its prefix,
    // V or CI, with 13 characters either way.
    if (k == 2 || k == 3 || k == 4 || k == 6 || k == 7)
        steps << fillStep(1, "TabSheet1", "MaskEdit2", voluntary ? u"V123456789012"_s : u"CI12345678901"_s);
    if (!voluntary)
        steps << Step{2,           Info,          u"「受理機構」為必輸欄位!"_s,
                      "TabSheet1", "HiComboBox1", [](TfmBase1& w) { w.HiComboBox1->setCurrentIndex(1); },
                      {}};
    steps << fillStep(3, "TabSheet14", "Edit41", u"22099131"_s);
    // Each field is filled alone, so the loop also pins the order in which empty fields are
    // reported.
    for (const char* c : {"Edit1", "Edit2", "Edit3", "Edit4"})
        steps << fillStep(4, "TabSheet14", c);
    steps << Step{4,
                  Info,
                  hint("Edit5"),
                  "TabSheet14",
                  "Edit5",
                  [](TfmBase1& w) {
                      setText(w, "Edit5", u"02-1234"_s);
                      // Whatever the issuer makes of its marking later, the English name is there.
                      setText(w, "Edit_companyeng", u"Firm"_s);
                  },
                  {}};

    if (k != 5) {
        if (k == 1) {
            steps << Step{5,
                          Info,
                          u"「生產廠場」至少輸入一筆資料"_s,
                          "TabSheet5",
                          "Edit42",
                          [qualityColumns](TfmBase1& w) {
                              // The second row is made incomplete on purpose, so that the messages
                              // below must name row 2 and not the valid first row. With quality
                              // columns, field 5 stays filled, because no step here expects a
                              // failure for it.
                              QStringList second = kPremisesRow;
                              second[4].clear();
                              second[6].clear();
                              if (!qualityColumns) second[5].clear();
                              setRows(w, "FACTORY_DATA", {kPremisesRow, second});
                              // The entry area keeps a number the user typed: leaving it empty
                              // would be refused on its own.
                              setText(w, "Edit42", u"04595257"_s);
                          },
                          {}};
            if (qualityColumns) {
                // These two failures concern a grid cell, and the check is expected to leave tabs
                // and focus alone. Issuer comes before expiry date: filling column 5 uncovers the
                // message for column 7.
                steps << Step{
                    6,       Info,    u"「生產廠場」的第2筆資料的「品管證書核發機構」為必輸入欄位!"_s,
                    nullptr, nullptr, [](TfmBase1& w) { setCell(w, "AdvSG1", 5, 2, u"TW-SGS"_s); },
                    {}};
                steps << Step{6,       Info,    u"「生產廠場」的第2筆資料的「有效日期」為必輸入欄位!"_s,
                              nullptr, nullptr, [](TfmBase1& w) { setCell(w, "AdvSG1", 7, 2, u"1150101"_s); },
                              {}};
            }
        }
        // The order is that of the expected failures, EDIT12 before Edit11, not that of the names.
        // The odd capitals in EDIT12 matter, as findChild compares object names case-sensitively.
        for (const char* c : {"EDIT12", "Edit13", "Edit11"})
            steps << fillStep(7, "TabSheet6", c);
        if (voluntary)
            steps << Step{8,
                          Info,
                          u"「產品類別」至少輸入一筆資料"_s,
                          "TabSheet4",
                          "HCodeBox5",
                          [](TfmBase1& w) { setRows(w, "PROD_KIND", {{u"1.交流馬達電容器"_s}}); },
                          {}};
        else
            steps << Step{
                8,           Info,         u"「商品號列」至少輸入一筆資料"_s,
                "TabSheet7", "MaskEdit12", [](TfmBase1& w) { setRows(w, "CCC_CODE", {{u"850440000010"_s}}); },
                {}};
        if (k == 2)
            steps << Step{9,           Info,     u"「系列型號」至少輸入一筆資料"_s,
                          "TabSheet8", "Edit14", [](TfmBase1& w) { setRows(w, "SERIAL_DATA", {{u"S-1"_s}}); },
                          {}};
    }
    if (k == 6)
        steps << Step{10,
                      Info,
                      u"「案件資料變更」至少輸入一筆資料"_s,
                      "TabSheet3",
                      "HCodeBox4",
                      [](TfmBase1& w) { setRows(w, "CASECHANGE_DATA", {{u"01"_s, u"甲"_s, u"乙"_s}}); },
                      {}};
    if (k == 7) {
        // Two lines of text, so that a multi-line memo is shown to satisfy the required-field
        // test.
        steps << fillStep(11, "TabSheet11", "Memo1", u"原因\n第二行"_s);
        steps << fillStep(12, "TabSheet11", "Edit21");
        steps << fillStep(13, "TabSheet11", "Edit22", u"02-1234"_s);
    }
    if (k == 4) {
        // A short number is there from the start: only the length test after the sweep finds it,
        // and the focus never has to leave it while it is short (that leave is refused).
        steps << Step{14,
                      Info,
                      hint("Edit23"),
                      "TabSheet12",
                      "Edit23",
                      [](TfmBase1& w) {
                          setText(w, "Edit23", u"x"_s);
                          // Seven digits, one short of eight: enough for the required-field sweep
                          // over Edit24 to Edit45, so the length failure appears only once those
                          // are filled.
                          setText(w, "Edit43", u"1234567"_s);
                      },
                      {}};
        for (const char* c : {"Edit24", "Edit25", "Edit26", "Edit27", "Edit28", "Edit29", "Edit45"})
            steps << fillStep(14, "TabSheet12", c);
        steps << Step{15,
                      Error,
                      u"「統一編號」至少輸入八碼!"_s,
                      "TabSheet12",
                      "Edit43",
                      [](TfmBase1& w) { setText(w, "Edit43", u"04595257"_s); },
                      {}};
        // MaskEdit8 has not been touched so far, so the empty date itself is what brings up the
        // format error. The fix enters 1150131, 31 January of ROC year 115.
        steps << Step{16,
                      Error,
                      u"「授權範圍」日期格式不正確!"_s,
                      "TabSheet12",
                      "MaskEdit8",
                      [](TfmBase1& w) { setText(w, "MaskEdit8", u"1150131"_s); },
                      {}};
    }
    if (k == 5) {
        for (const char* c : {"Edit32", "Edit33", "Edit34", "Edit35", "Edit36", "Edit37", "Edit38"})
            steps << fillStep(17, "TabSheet13", c);
        // Four digits get past the required-field test but not the length test. Step 18 therefore
        // expects the same hint for the same control again, until eight digits are entered.
        steps << fillStep(17, "TabSheet13", "Edit44", u"1234"_s);
        steps << Step{18,
                      Info,
                      hint("Edit44"),
                      "TabSheet13",
                      "Edit44",
                      [](TfmBase1& w) { setText(w, "Edit44", u"04595257"_s); },
                      {}};
        steps << Step{19,
                      Info,
                      u"「轉換證書」至少輸入一筆資料"_s,
                      "TabSheet13",
                      "MaskEdit3",
                      [](TfmBase1& w) { setRows(w, "TRANS_DATA_D", {{u"CI12345678901"_s}}); },
                      {}};
    }
    // Runs after all kind-specific steps, as the entry area's date is expected to be tested last.
    // Changing the previous fix, instead of adding a step, keeps the bad date out until then.
    if (f.premisesEntry) {
        // The fix of the step before puts a date into the entry area that names no day.
        steps.last().fix = [previous = steps.last().fix](TfmBase1& w) {
            // `previous` is a copy taken before the assignment, so this runs the original fix and
            // not this lambda again. The date 0990230 would be 30 February 2010.
            previous(w);
            setText(w, "MaskEdit5", u"0990230"_s);
        };
        steps << Step{20,
                      Error,
                      u"「有效期限」日期格式不正確!"_s,
                      "TabSheet5",
                      "MaskEdit5",
                      [issuerRule](TfmBase1& w) {
                          // A real day but long past: the format error goes away and the expiry
                          // warning takes its place. Without the issuer rule the walk ends here
                          // and the next check must pass.
                          setText(w, "MaskEdit5", u"0990101"_s);
                          if (!issuerRule) return;
                          // With the date valid, the issuer rule becomes the next failure:
                          // HCodeBox3 holds TW while HCodeBox_Orgcountry holds JP. Step 21 gets
                          // past it by setting HCodeBox3 to JP too.
                          setText(w, "HCodeBox3", u"TW"_s);
                          setText(w, "HCodeBox2", u"JP-JIA"_s);
                          setText(w, "HCodeBox_Orgcountry", u"JP"_s);
                      },
                      {}};
        // The expired date is still in place, so the warning box comes first and the refusal
        // second, both from one call.
        if (issuerRule)
            steps << Step{21,        Error,   kIssuerRefused,
                          nullptr,   nullptr, [](TfmBase1& w) { setText(w, "HCodeBox3", u"JP"_s); },
                          {kExpired}};
    }
    return steps;
}

// Leaving the applicant tab for another tab offers to copy the applicant into the premises list
// (answered "是" here); that question belongs to the tab, not to the check, and is left out.
QList<RecordedMessage> checkBoxes(const MessageRecorder& r) {
    // Only that exact question is dropped. Any other unexpected box stays in the list and breaks
    // the count in the walk.
    QList<RecordedMessage> boxes;
    for (const RecordedMessage& m : r.messages())
        if (m.text != u"是否要在生產廠場新增一筆申請人基本資料(Y/N)?"_s) boxes << m;
    return boxes;
}

// All recorded boxes, the filtered question included, as kind number and text for the failure
// output.
std::string describe(const MessageRecorder& r) {
    QStringList lines;
    for (const RecordedMessage& m : r.messages())
        lines << QString::number(int(m.kind)) + u' ' + m.text;
    return lines.join(u" | "_s).toStdString();
}

class CheckDataWalk : public ::testing::TestWithParam<Family> {};

} // namespace

// Starts from an empty window and calls checkData once per step. Each call must fail with exactly
// the expected boxes, then the step's fix is applied to the same window, so state builds up and a
// wrong step usually upsets those after it. After the last fix the check must pass.
TEST_P(CheckDataWalk, ShowsEachFailureInTurnUntilTheApplicationPasses) {
    const Family f = GetParam();
    MainWindowFixture w(QString::fromLatin1(f.variant), {QString::fromLatin1(f.variant)});
    // The kind is set before the mode, and the click handler is called by hand after the index is
    // set. The two assertions below make sure both values have held before any step relies on
    // them.
    w->setApplyKind(f.kind);
    w->RadioGroup2->setItemIndex(f.mode);
    w->radBtn();
    w->RadioGroup2Click(nullptr);
    MainWindowFixture::settle();
    ASSERT_EQ(w->ApplyKind(), f.kind);
    ASSERT_EQ(w->ApplyMode(), f.mode);

    const QList<Step> steps = walk(f);
    for (int i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(testing::Message()
                     << "step " << i << ", test " << s.test << ": " << s.message.toStdString());
        // Taken before every call, as steps without a sheet or focus are compared with the state
        // the previous fix left behind.
        QWidget* focusBefore = QApplication::focusWidget();
        QWidget* outerBefore = w->PageControl1->currentWidget();
        QWidget* innerBefore = w->PageControl2->currentWidget();
        w.messages().clear();

        EXPECT_FALSE(w->checkData());
        MainWindowFixture::settle();

        const QList<RecordedMessage> boxes = checkBoxes(w.messages());
        // The count proves that the check stopped at its first failure. It must be an assertion
        // that ends the test, because the indexing below relies on it.
        ASSERT_EQ(boxes.size(), s.warnings.size() + 1) << describe(w.messages());
        for (int m = 0; m < s.warnings.size(); ++m) {
            EXPECT_EQ(boxes[m].kind, Error);
            EXPECT_EQ(boxes[m].text, s.warnings[m]);
        }
        const RecordedMessage& box = boxes.last();
        EXPECT_EQ(box.kind, s.kind);
        EXPECT_EQ(box.text, s.message);
        // Error boxes must beep and information boxes must not.
        EXPECT_EQ(box.beeped, s.kind == Error);
        if (s.sheet) {
            EXPECT_TRUE(inFront(named(w.window(), QString::fromLatin1(s.sheet)))) << s.sheet;
        } else {
            // Both the outer and the inner tab control are compared, since a change in either
            // would move the user away.
            EXPECT_EQ(w->PageControl1->currentWidget(), outerBefore);
            EXPECT_EQ(w->PageControl2->currentWidget(), innerBefore);
        }
        if (s.focus)
            EXPECT_TRUE(holdsFocus(named(w.window(), QString::fromLatin1(s.focus))))
                << s.focus << " has not the focus; "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                : "none");
        else
            EXPECT_EQ(QApplication::focusWidget(), focusBefore);

        s.fix(w.window());
        MainWindowFixture::settle();
    }

    w.messages().clear();
    // Puts a text on the message line first, so that the empty line expected below shows that a
    // passing check clears it.
    w->ShowMsg(u"前一個訊息"_s);
    QWidget* focusBefore = QApplication::focusWidget();
    EXPECT_TRUE(w->checkData());
    // Every family with premises entry ends with 0990101 in MaskEdit5, so the check passes but
    // still warns once. The other families must pass without any box.
    const QStringList expectedWarnings = f.premisesEntry ? QStringList{kExpired} : QStringList{};
    EXPECT_EQ(w.messages().texts(), expectedWarnings) << describe(w.messages());
    EXPECT_TRUE(w->messageText().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), focusBefore);
}

INSTANTIATE_TEST_SUITE_P(KindsAndModes, CheckDataWalk,
                         ::testing::Values(Family{"KVR5501", 1, 0, false}, Family{"KVR5501", 1, 2, true},
                                           Family{"KVR5501", 1, 4, false}, Family{"KVR5501", 1, 6, true},
                                           Family{"KVR5501", 2, 0, false}, Family{"KVR5501", 3, 1, true},
                                           Family{"KVR5501", 4, 0, false}, Family{"KVR5501", 5, 0, false},
                                           Family{"KVR5501", 6, 0, false}, Family{"KVR5501", 7, 0, false},
                                           Family{"KVR5502", 1, 0, false}, Family{"KVR5502", 1, 1, true},
                                           Family{"KVR5502", 2, 1, false}, Family{"KVR5502", 3, 0, false},
                                           Family{"KVR5502", 5, 0, false}, Family{"KVR5502", 6, 0, true},
                                           Family{"KVR5502", 7, 0, false}),
                         [](const ::testing::TestParamInfo<Family>& info) {
                             // Gives names such as KVR5501_kind1_mode2. Googletest needs them
                             // unique, so a second family that differs only in premisesEntry would
                             // clash.
                             return std::string(info.param.variant) + "_kind" +
                                    std::to_string(info.param.kind) + "_mode" +
                                    std::to_string(info.param.mode);
                         });

// A date that cannot be converted to a number is not reported like a wrong date: the exception
// leaves checkData and no box is shown.
TEST(CheckData, ALetterInTheLicenceDateEndsTheCheckWithTheConversionError) {
    MainWindowFixture w;
    w->setApplyKind(4);
    w->radBtn();
    w->MaskEdit2->setText(u"CI12345678901"_s);
    w->HiComboBox1->setCurrentIndex(1);
    w->Edit41->setText(u"22099131"_s);
    // Everything tested before the licence date has to be filled, or the check would return false
    // at an earlier failure and never reach the conversion. A plain 1 is enough for these fields.
    for (const char* c : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit11", "EDIT12", "Edit13", "Edit23",
                          "Edit24", "Edit25", "Edit26", "Edit27", "Edit28", "Edit29", "Edit45"})
        setText(w.window(), c, u"1"_s);
    setRows(w.window(), "CCC_CODE", {{u"850440000010"_s}});
    w->Edit43->setText(u"04595257"_s);
    w->MaskEdit8->setText(u"115013A"_s);
    // Confirms that the masked edit kept the letter; had it been dropped, the test would be about
    // a short date instead.
    ASSERT_EQ(w->MaskEdit8->Text(), u"115013A"_s);
    w.messages().clear();
    EXPECT_THROW(w->checkData(), RocDate::NumberConversionError);
    EXPECT_TRUE(w.messages().empty());
}

TEST(CheckData, BringingATabForwardDoesNotPassTheFocusThroughItsFields) {
    // Edit41 is the applicant tab's first field; a number of eight digits with a wrong checksum
    // gets past the check's length test, but leaving the field would refuse it and empty it.
    MainWindowFixture w;
    // With the office chosen and the number filled, Edit1 is the first field the check finds
    // empty.
    w->HiComboBox1->setCurrentIndex(1);
    w->Edit41->setText(u"12345678"_s);
    // Starts on another tab with the focus outside the applicant tab, so the check itself must
    // bring that tab forward and choose the field.
    w->showSheet(w->TabSheet1);
    MainWindowFixture::focus(w->MaskEdit1);
    w.messages().clear();

    EXPECT_FALSE(w->checkData());
    MainWindowFixture::settle();

    // A single box means that no refusal from leaving Edit41 was shown, and the unchanged number
    // below shows that it was not emptied either.
    EXPECT_EQ(w.messages().texts(), QStringList{u"「公司或營業所名稱」為必輸入欄位!"_s});
    EXPECT_EQ(w->Edit41->text(), u"12345678"_s);
    EXPECT_TRUE(inFront(w->TabSheet14));
    EXPECT_TRUE(holdsFocus(w->Edit1));
}
