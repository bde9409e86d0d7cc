#pragma once
// Shared steps of the detail-list tests: putting a list in front, filling its entry fields by
// program, pressing its buttons and reading back rows and entry fields.

#include "support/MainWindowFixture.h"

#include "apply/FieldRules.h"
#include "apply/RecordTables.h"
#include "controls/LineEdit.h"
#include "controls/MaskedEdit.h"
#include "controls/StringGrid.h"
#include "controls/THCodeBox.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <vector>

namespace DetailListsTest {

struct Entry {
    const char* control;
    const char* value;
};
using Row = std::vector<Entry>;

inline QLatin1StringView name(const char* s) {
    return QLatin1StringView(s);
}

inline const Record::ListDef& listDef(TfmBase1& w, const char* grid) {
    return *TfmBase1::listOf(w.grid(name(grid)));
}

// Sets an entry field as the program does: a code box by its code, the names-only product
// picker by its displayed name.
inline void setEntry(TfmBase1& w, QLatin1StringView control, const QString& value) {
    QWidget* widget = w.control(control);
    if (auto* box = qobject_cast<THCodeBox*>(widget)) {
        if (box->EditVisible()) {
            box->setCodeText(value);
        } else {
            const int index = box->Items().indexOf(value);
            box->setItemIndex(value.isEmpty() ? -1 : index);
        }
    } else if (auto* masked = qobject_cast<MaskedEdit*>(widget)) {
        masked->setText(value);
    } else if (auto* edit = qobject_cast<LineEdit*>(widget)) {
        edit->setText(value);
    }
}

// The entry field's value, trimmed: a code box's code, the product picker's displayed name.
inline QString entryText(TfmBase1& w, QLatin1StringView control) {
    QWidget* widget = w.control(control);
    QString text;
    if (auto* box = qobject_cast<THCodeBox*>(widget))
        text = box->EditVisible() ? box->CodeText() : box->ComboBox()->currentText();
    else if (auto* masked = qobject_cast<MaskedEdit*>(widget))
        text = masked->Text();
    else if (auto* edit = qobject_cast<LineEdit*>(widget))
        text = edit->text();
    return FieldRules::trimBlanks(text).toString();
}

// Every entry field of the list in column order: those the row names get its value, the others
// become empty.
inline void fill(TfmBase1& w, const char* grid, const Row& row) {
    for (const Record::ColumnDef& column : listDef(w, grid).columns) {
        QString value;
        for (const Entry& e : row)
            if (column.entry == name(e.control)) value = QString::fromUtf8(e.value);
        setEntry(w, column.entry, value);
    }
}

inline QStringList entryTexts(TfmBase1& w, const char* grid) {
    QStringList texts;
    for (const Record::ColumnDef& column : listDef(w, grid).columns)
        texts << entryText(w, column.entry);
    return texts;
}

inline QStringList rowCells(TfmBase1& w, const char* grid, int row) {
    StringGrid* g = w.grid(name(grid));
    QStringList cells;
    for (int col = 1; col <= static_cast<int>(listDef(w, grid).columns.size()); ++col)
        cells << g->Cells(col, row);
    return cells;
}

// Writes data rows straight into a list, as the file reader leaves them, and selects row 1.
inline void putRows(StringGrid* g, const std::vector<QStringList>& rows) {
    g->setRowCount(static_cast<int>(rows.size()) + 2);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            g->setCells(c + 1, r + 1, rows[r].at(c));
    g->setCells(0, 0, QString::number(rows.size()));
    g->setRow(1);
}

// Chooses the kind and brings the list's tab to the front; the focus rests in the grid, away from
// every field with a leave check.
inline void bringForward(MainWindowFixture& w, int kind, const char* sheet, const char* grid) {
    w->setApplyKind(kind);
    w->showSheet(w->control(name(sheet)));
    MainWindowFixture::settle();
    MainWindowFixture::focus(w->grid(name(grid)));
    w.messages().clear();
}

inline void press(TfmBase1& w, const char* button) {
    auto* b = w.content()->findChild<QToolButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
    MainWindowFixture::settle();
}

// Clicks the middle of a cell on whichever part of the grid draws it.
inline void clickCell(StringGrid* g, int col, int row) {
    const QPoint at = g->CellRect(col, row).center();
    QWidget* target = g->childAt(at);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(g, at));
    MainWindowFixture::settle();
}

inline bool hasFocus(QWidget* target) {
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == target || target->isAncestorOf(focus));
}

} // namespace DetailListsTest
