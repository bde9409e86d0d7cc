// The detail lists: walking, adding, modifying and deleting rows through the entry fields.
//
// Every list keeps the same layout: row 0 holds the headers and, in its first cell, the number N
// of data rows; rows 1 to N hold the data; row N + 1 is the blank row new entries go into. The
// columns and their entry fields come from the record tables; only the buttons, the checks before
// a row is written and the duplicate rule differ from list to list, and those are tabled here.

#include "app/TfmBase1.h"

#include "apply/FieldRules.h"
#include "apply/ProgramVariant.h"
#include "apply/RecordTables.h"
#include "window/Application.h"
#include "controls/LineEdit.h"
#include "controls/MaskedEdit.h"
#include "controls/StringGrid.h"
#include "controls/THCodeBox.h"

#include <QTabWidget>
#include <QToolButton>
#include <optional>

namespace {

using namespace Qt::Literals::StringLiterals;

QString trimmed(const QString& text) {
    return FieldRules::trimBlanks(text).toString();
}

// What a refused add or modify tells the user, and where the focus goes.
struct Refusal {
    QString message;
    QWidget* focus;
    QWidget* sheet = nullptr; // brought to the front before the message
};

using ListCheck = std::optional<Refusal> (*)(TfmBase1& w, bool append);

bool noEntry(const THCodeBox* box) {
    return box->ItemIndex() < 0;
}
bool empty(const QLineEdit* edit) {
    return trimmed(edit->text()).isEmpty();
}
bool dateFails(const MaskedEdit* edit) {
    return FieldRules::listDateFails(trimmed(edit->Text()));
}

std::optional<Refusal> checkPremises(TfmBase1& w, bool) {
    if (noEntry(w.HCodeBox3)) return Refusal{u"「國別代碼」為必選擇欄位!"_s, w.HCodeBox3};
    if (empty(w.Edit8)) return Refusal{u"「廠場名稱」為必輸入欄位!"_s, w.Edit8};
    if (empty(w.Edit9)) return Refusal{u"「廠址」為必輸入欄位!"_s, w.Edit9};
    if (dateFails(w.MaskEdit5)) return Refusal{u"「有效期限」日期格式不正確!"_s, w.MaskEdit5};
    return std::nullopt;
}

std::optional<Refusal> checkCommodityCode(TfmBase1& w, bool append) {
    QString code = w.MaskEdit12->Text();
    code.remove(u'.');
    if (trimmed(code).size() >= 11) return std::nullopt;
    if (append) return Refusal{u"「商品號列」至少需輸入11碼!"_s, w.MaskEdit12, w.TabSheet7};
    return Refusal{u"「商品號列」為必輸入欄位!"_s, w.MaskEdit12};
}

std::optional<Refusal> checkNothing(TfmBase1&, bool) {
    return std::nullopt;
}

std::optional<Refusal> checkSeriesModel(TfmBase1& w, bool) {
    if (empty(w.Edit14)) return Refusal{u"「系列型號」為必輸入欄位!"_s, w.Edit14};
    return std::nullopt;
}

std::optional<Refusal> checkTestReport(TfmBase1& w, bool) {
    if (empty(w.Edit15) && empty(w.Edit16)) return Refusal{u"請輸入資料!"_s, w.Edit15};
    return std::nullopt;
}

std::optional<Refusal> checkCertificate(TfmBase1& w, bool) {
    if (noEntry(w.HCodeBox1) || empty(w.Edit17)) return Refusal{u"請輸入資料!"_s, w.HCodeBox1};
    if (dateFails(w.MaskEdit6)) return Refusal{u"「登錄日期」日期格式不正確!"_s, w.MaskEdit6};
    if (dateFails(w.MaskEdit4)) return Refusal{u"「證書期限」日期格式不正確!"_s, w.MaskEdit4};
    return std::nullopt;
}

std::optional<Refusal> checkChange(TfmBase1& w, bool) {
    if (noEntry(w.HCodeBox4)) return Refusal{u"「變更項目」為必選擇欄位!"_s, w.HCodeBox4};
    if (empty(w.Edit20)) return Refusal{u"「變更後」為必輸入欄位!"_s, w.Edit20};
    if (empty(w.Edit19)) return Refusal{u"「變更前」為必輸入欄位!"_s, w.Edit19};
    return std::nullopt;
}

std::optional<Refusal> checkConversion(TfmBase1& w, bool append) {
    if (trimmed(w.MaskEdit3->Text()).size() >= 13) return std::nullopt;
    if (append) return Refusal{u"「原證書號碼」至少輸入13碼!"_s, w.MaskEdit3};
    return Refusal{u"「原證書號碼」為必輸入欄位!"_s, w.MaskEdit3};
}

// A list's own part: its buttons, its checks, the column that must not repeat and where the
// user goes on typing after a row was written.
struct ListUi {
    QLatin1StringView grid;
    // 首筆, 上筆, 下筆, 末筆, 刪除全部, 新增, 修改, 刪除
    QLatin1StringView buttons[8];
    ListCheck check;
    int duplicateColumn; // 0: none
    QStringView duplicateLabel;
    QLatin1StringView firstField;
};

constexpr auto L = [](const char* s) { return QLatin1StringView(s); };

const ListUi kListUi[] = {
    {L("AdvSG1"),
     {L("SpeedButton15"), L("SpeedButton16"), L("SpeedButton17"), L("SpeedButton18"), L("SpeedButton19"),
      L("SpeedButton30"), L("SpeedButton31"), L("SpeedButton32")},
     checkPremises,
     0,
     {},
     L("Edit42")},
    {L("AdvSG2"),
     {L("SpeedButton1"), L("SpeedButton2"), L("SpeedButton3"), L("SpeedButton7"), L("SpeedButton8"),
      L("SpeedButton9"), L("SpeedButton10"), L("SpeedButton11")},
     checkCommodityCode,
     1,
     u"商品號列",
     L("MaskEdit12")},
    {L("AdvSG2_1"),
     {L("SpeedButton65"), L("SpeedButton64"), L("SpeedButton63"), L("SpeedButton62"), L("SpeedButton61"),
      L("SpeedButton66"), L("SpeedButton67"), L("SpeedButton68")},
     checkNothing,
     1,
     u"產品類別",
     L("HCodeBox5")},
    {L("AdvSG3"),
     {L("SpeedButton12"), L("SpeedButton13"), L("SpeedButton14"), L("SpeedButton20"), L("SpeedButton21"),
      L("SpeedButton22"), L("SpeedButton23"), L("SpeedButton24")},
     checkSeriesModel,
     1,
     u"系列型號",
     L("Edit14")},
    {L("AdvSG4"),
     {L("SpeedButton25"), L("SpeedButton26"), L("SpeedButton27"), L("SpeedButton28"), L("SpeedButton29"),
      L("SpeedButton33"), L("SpeedButton34"), L("SpeedButton35")},
     checkTestReport,
     2,
     u"試驗報告",
     L("Edit15")},
    {L("AdvSG5"),
     {L("SpeedButton36"), L("SpeedButton37"), L("SpeedButton38"), L("SpeedButton39"), L("SpeedButton40"),
      L("SpeedButton41"), L("SpeedButton42"), L("SpeedButton43")},
     checkCertificate,
     2,
     u"相關證書",
     L("HCodeBox1")},
    {L("AdvSG6"),
     {L("SpeedButton44"), L("SpeedButton45"), L("SpeedButton46"), L("SpeedButton47"), L("SpeedButton48"),
      L("SpeedButton49"), L("SpeedButton51"), L("SpeedButton50")},
     checkChange,
     0,
     {},
     L("HCodeBox4")},
    {L("AdvSG7"),
     {L("SpeedButton52"), L("SpeedButton53"), L("SpeedButton54"), L("SpeedButton55"), L("SpeedButton56"),
      L("SpeedButton57"), L("SpeedButton58"), L("SpeedButton59")},
     checkConversion,
     0,
     {},
     L("MaskEdit3")},
};

const ListUi* uiOf(const StringGrid* grid) {
    if (!grid) return nullptr;
    for (const ListUi& ui : kListUi)
        if (grid->objectName() == QString(ui.grid)) return &ui;
    return nullptr;
}

// The form every commodity code takes in the list, the one the file reader gives it too:
// dddd.dd.dd.dd.d-x. Codes that differ only in their separators then compare equal, and the
// printed forms show one form.
QString groupedCommodityCode(const QString& text) {
    QString plain = text;
    plain.remove(u'.');
    plain.remove(u'-');
    return plain.mid(0, 4) + u'.' + plain.mid(4, 2) + u'.' + plain.mid(6, 2) + u'.' + plain.mid(8, 2) + u'.' +
           plain.mid(10, 1) + u'-' + plain.mid(11, 1);
}

// The value an entry field gives its column.
QString entryValue(QWidget* entry, const Record::ColumnDef& column) {
    if (auto* box = qobject_cast<THCodeBox*>(entry)) {
        if (column.form == Record::CellForm::ProductCategory) return trimmed(box->ComboBox()->currentText());
        return trimmed(box->CodeText());
    }
    if (auto* masked = qobject_cast<MaskedEdit*>(entry)) {
        const QString value = trimmed(masked->Text());
        return column.form == Record::CellForm::CommodityCode ? groupedCommodityCode(value) : value;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(entry)) return trimmed(edit->text());
    return {};
}

// The product-category picker shows names only; a cell names its entry by the displayed name.
void selectByName(THCodeBox* box, const QString& name) {
    const QStringList items = box->Items();
    int found = -1;
    for (int i = 0; i < items.size() && found < 0; ++i)
        if (trimmed(items.at(i)) == name) found = i;
    box->setItemIndex(found);
}

// A command from a list button. What the library or the platform raises meanwhile (a date field
// holding a letter) ends the command with the standard error box instead of leaving the handler.
template <typename F> void guarded(F&& command) {
    try {
        command();
    } catch (...) {
        Application::handleException(std::current_exception());
    }
}

// Whether a tab sheet is the page in front, in every tab control that holds it.
bool inFront(QWidget* sheet) {
    for (QWidget* w = sheet; w; w = w->parentWidget()) {
        auto* tabs =
            qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
        if (!tabs) continue;
        const int index = tabs->indexOf(w);
        if (index < 0) continue;
        if (tabs->currentWidget() != w || !tabs->isTabVisible(index)) return false;
    }
    return true;
}

int blankRow(const StringGrid* grid) {
    return grid->RowCount() - 1;
}

void writeCount(StringGrid* grid) {
    grid->setCells(0, 0, QString::number(grid->RowCount() - 2));
}

} // namespace

void TfmBase1::wireLists() {
    // The walks and delete-all act on whichever list is in front; the others on their own list.
    void (TfmBase1::*const shared[])(StringGrid*) = {&TfmBase1::GridMoveFirst, &TfmBase1::GridMoveFoward,
                                                     &TfmBase1::GridMoveNext, &TfmBase1::GridMoveLast,
                                                     &TfmBase1::ClearGrid};
    void (TfmBase1::*const own[])(StringGrid*) = {&TfmBase1::AddRow, &TfmBase1::ModifyRow,
                                                  &TfmBase1::DelGridData};
    for (const ListUi& ui : kListUi) {
        StringGrid* g = grid(ui.grid);
        for (int i = 0; i < 8; ++i) {
            auto* button = named<QToolButton>(QLatin1StringView(ui.buttons[i]));
            if (!button) continue;
            if (i < 5) {
                const auto command = shared[i];
                connect(button, &QToolButton::clicked, this, [this, command] {
                    guarded([&] {
                        if (StringGrid* current = GetCurrentAdvSG()) (this->*command)(current);
                    });
                });
            } else {
                const auto command = own[i - 5];
                connect(button, &QToolButton::clicked, this,
                        [this, command, g] { guarded([&] { (this->*command)(g); }); });
            }
        }
        // The product categories follow a click as well: the picker then shows the row that a
        // modify or delete acts on, as every other list's entry fields do.
        g->OnClickCell = [this](QObject* sender, int row, int col) {
            guarded([&] { AdvSG1ClickCell(sender, row, col); });
        };
    }
}

StringGrid* TfmBase1::GetCurrentAdvSG() {
    StringGrid* current = nullptr;
    if (inFront(TabSheet2)) {
        if (inFront(TabSheet5)) {
            current = AdvSG1;
        } else if (inFront(TabSheet6)) {
            const std::pair<QWidget*, StringGrid*> inner[] = {{TabSheet7, AdvSG2},
                                                              {TabSheet4, AdvSG2_1},
                                                              {TabSheet8, AdvSG3},
                                                              {TabSheet9, AdvSG4},
                                                              {TabSheet10, AdvSG5}};
            for (const auto& [sheet, g] : inner)
                if (!current && inFront(sheet)) current = g;
        }
    } else if (inFront(TabSheet3)) {
        current = AdvSG6;
    } else if (inFront(TabSheet13)) {
        current = AdvSG7;
    }
    if (!current) ErrorMsg(u"無法擷取焦點元件!"_s);
    return current;
}

void TfmBase1::GridMoveFirst(StringGrid* grid) {
    grid->setRow(1);
    setData(grid);
}

void TfmBase1::GridMoveFoward(StringGrid* grid) {
    if (grid->Row() <= 1) {
        InfoMsg(u"已至最首筆!"_s);
        return;
    }
    grid->setRow(grid->Row() - 1);
    setData(grid);
}

void TfmBase1::GridMoveNext(StringGrid* grid) {
    if (grid->Row() >= blankRow(grid)) {
        InfoMsg(u"已至最末筆!"_s);
        return;
    }
    grid->setRow(grid->Row() + 1);
    setData(grid);
}

void TfmBase1::GridMoveLast(StringGrid* grid) {
    grid->setRow(blankRow(grid));
    setData(grid);
}

void TfmBase1::AdvSG1ClickCell(QObject*, int, int) {
    // The grid has already moved its selection to the clicked row (a click on the header row
    // leaves it where it was); the entry fields follow the selection.
    if (StringGrid* current = GetCurrentAdvSG()) setData(current);
}

void TfmBase1::setData(StringGrid* grid) {
    const Record::ListDef* list = listOf(grid);
    if (!list) return;
    const int row = grid->Row();
    const bool blank = row >= blankRow(grid);
    // Column order also sets the premises country before the issuer, so that the issuer-country
    // rule sees the row's own country.
    for (int col = 1; col <= static_cast<int>(list->columns.size()); ++col) {
        const Record::ColumnDef& column = list->columns[col - 1];
        const QString cell = blank ? QString() : trimmed(grid->Cells(col, row));
        QWidget* entry = control(column.entry);
        if (auto* box = qobject_cast<THCodeBox*>(entry)) {
            if (column.form == Record::CellForm::ProductCategory)
                selectByName(box, cell);
            else
                selComboBox(box, cell);
        } else if (auto* masked = qobject_cast<MaskedEdit*>(entry)) {
            QString value = cell;
            switch (column.form) {
            case Record::CellForm::Date:
            case Record::CellForm::PremisesDate:
                value.remove(u'/');
                break;
            case Record::CellForm::CommodityCode:
                value.remove(u'.');
                value.remove(u'-');
                break;
            default:
                break;
            }
            masked->setText(value);
        } else if (auto* edit = qobject_cast<LineEdit*>(entry)) {
            edit->setText(cell);
        }
    }
}

void TfmBase1::EditToGrid(StringGrid* grid, bool append) {
    const Record::ListDef* list = listOf(grid);
    if (!list) return;
    const int row = append ? blankRow(grid) : grid->Row();
    int col = 1;
    for (const Record::ColumnDef& column : list->columns)
        grid->setCells(col++, row, entryValue(control(column.entry), column));
}

void TfmBase1::ClearFac(StringGrid* grid) {
    const Record::ListDef* list = listOf(grid);
    if (!list) return;
    for (const Record::ColumnDef& column : list->columns) {
        QWidget* entry = control(column.entry);
        if (auto* box = qobject_cast<THCodeBox*>(entry)) {
            box->setItemIndex(-1);
        } else if (auto* masked = qobject_cast<MaskedEdit*>(entry)) {
            if (masked == MaskEdit3) {
                // The certificate to convert starts with the variant's prefix, every position after
                // it blank.
                const QString prefix = Program::CertPrefix();
                masked->setText(prefix + QString(14 - prefix.size(), u' '));
            } else {
                masked->clear();
            }
        } else if (auto* edit = qobject_cast<LineEdit*>(entry)) {
            edit->clear();
        }
    }
}

void TfmBase1::DelGridData(StringGrid* grid) {
    if (grid->RowCount() <= 2) {
        grid->ClearRows(1);
        grid->setCells(0, 0, u"0"_s);
        setData(grid);
        return;
    }
    if (grid->Row() >= blankRow(grid)) {
        ErrorMsg(u"請選擇欲刪除之資料列!"_s);
        return;
    }
    // The selection keeps its row number, which now holds the following row.
    grid->RemoveRows(grid->Row());
    writeCount(grid);
    setData(grid);
}

void TfmBase1::ClearGrid(StringGrid* grid) {
    grid->setRowCount(2);
    grid->ClearRows(1);
    grid->setCells(0, 0, u"0"_s);
    grid->setRow(1);
    ClearFac(grid);
}

bool TfmBase1::checkDuplicate(StringGrid* grid, const QString& text, int col, const QString& label) {
    const QString wanted = trimmed(text);
    bool unique = true;
    // The blank row takes part, so an empty text always counts as entered already.
    for (int row = 1; row <= blankRow(grid); ++row) {
        if (grid->Cells(col, row) != wanted) continue;
        showMessage(this, MessageKind::Plain, label + u"資料重複輸入!!"_s);
        unique = false;
    }
    return unique;
}

namespace {

// The checks of an add or a modify, then the duplicate rule; false when the row must not be
// written (the refusal has been shown).
bool mayWrite(TfmBase1& w, StringGrid* grid, const ListUi& ui, bool append) {
    if (const std::optional<Refusal> refusal = ui.check(w, append)) {
        if (refusal->sheet) w.showSheet(refusal->sheet);
        w.ErrorMsg(refusal->message);
        refusal->focus->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (ui.duplicateColumn > 0) {
        const Record::ListDef* list = TfmBase1::listOf(grid);
        const Record::ColumnDef& column = list->columns[ui.duplicateColumn - 1];
        const QString text = entryValue(w.control(column.entry), column);
        if (!w.checkDuplicate(grid, text, ui.duplicateColumn, ui.duplicateLabel.toString())) return false;
    }
    return true;
}

} // namespace

void TfmBase1::AddRow(StringGrid* grid) {
    const ListUi* ui = uiOf(grid);
    if (!ui || !mayWrite(*this, grid, *ui, true)) return;
    EditToGrid(grid, true);
    grid->setRowCount(grid->RowCount() + 1);
    grid->setRow(blankRow(grid));
    grid->setCol(1);
    writeCount(grid);
    ClearFac(grid);
    control(ui->firstField)->setFocus(Qt::OtherFocusReason);
}

void TfmBase1::ModifyRow(StringGrid* grid) {
    const ListUi* ui = uiOf(grid);
    if (!ui) return;
    // The blank row is no row of the list: what was written there would be neither counted nor
    // saved, and the next add would overwrite it.
    if (grid->Row() >= blankRow(grid)) {
        ErrorMsg(u"請選擇欲修改之資料列!"_s);
        return;
    }
    if (!mayWrite(*this, grid, *ui, false)) return;
    EditToGrid(grid, false);
    control(ui->firstField)->setFocus(Qt::OtherFocusReason);
}

void TfmBase1::selComboBox(THCodeBox* box, const QString& code) {
    // The matching entry is selected at once: stepping through the entries before it would run
    // the box's change reactions (and their messages) for entries the row does not hold.
    const QStringList values = box->Values();
    const int rows = static_cast<int>(std::min(values.size(), box->Items().size()));
    int found = -1;
    for (int i = 0; i < rows && found < 0; ++i)
        if (trimmed(values.at(i)) == code) found = i;
    try {
        box->setItemIndex(found);
    } catch (...) {
        // A change reaction that fails ends the selection quietly; the entry stays selected.
    }
}

void TfmBase1::selHiComboBox(QComboBox* combo, const QString& text) {
    // Entry 0 is the blank choice and never matches.
    for (int i = 1; i < combo->count(); ++i) {
        if (trimmed(combo->itemText(i)) == text) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    combo->setCurrentIndex(-1);
}

void TfmBase1::returnComBoxValue(THCodeBox* box, const QString& data, QString& result, int mode) {
    if (mode == 0) {
        const QString wanted = trimmed(data);
        const QStringList values = box->Values();
        const int rows = static_cast<int>(std::min(values.size(), box->Items().size()));
        for (int i = 0; i < rows; ++i) {
            if (trimmed(values.at(i)) == wanted) {
                result = trimmed(values.at(i));
                box->setItemIndex(-1);
                return;
            }
        }
        // Without a match the search ends on the last entry and the caller's value stands.
        box->setItemIndex(rows - 1);
    } else if (mode == 1) {
        box->setCodeText(data);
        result = trimmed(box->CodeText());
    }
}

void TfmBase1::reCBoxValue(THCodeBox* box, const QString& data, QString& result, int mode) {
    result.clear();
    if (mode != 0 && mode != 1) return;
    const QString wanted = trimmed(data);
    const QStringList values = box->Values();
    const QStringList items = box->Items();
    const int rows = static_cast<int>(std::min(values.size(), items.size()));
    for (int i = 0; i < rows; ++i) {
        const QString& from = mode == 0 ? items.at(i) : values.at(i);
        if (trimmed(from) == wanted) {
            result = trimmed(mode == 0 ? values.at(i) : items.at(i));
            break;
        }
    }
    box->setItemIndex(0);
}

const Record::ListDef* TfmBase1::listOf(const StringGrid* grid) {
    for (const Record::ListDef& list : Record::lists())
        if (grid && grid->objectName() == QString(list.grid)) return &list;
    return nullptr;
}
