// The detail lists: walking, adding, modifying and deleting rows through the entry fields.

#include "app/TfmBase1.h"

#include "controls/StringGrid.h"

void TfmBase1::wireLists() {}
StringGrid* TfmBase1::GetCurrentAdvSG() { return nullptr; }
void TfmBase1::GridMoveFirst(StringGrid*) {}
void TfmBase1::GridMoveFoward(StringGrid*) {}
void TfmBase1::GridMoveNext(StringGrid*) {}
void TfmBase1::GridMoveLast(StringGrid*) {}
void TfmBase1::AdvSG1ClickCell(QObject*, int, int) {}
void TfmBase1::setData(StringGrid*) {}
void TfmBase1::EditToGrid(StringGrid*, bool) {}
void TfmBase1::ClearFac(StringGrid*) {}
void TfmBase1::DelGridData(StringGrid*) {}
void TfmBase1::ClearGrid(StringGrid* grid) {
    grid->setRowCount(2);
    grid->ClearRows(1);
    grid->setCells(0, 0, QStringLiteral("0"));
    grid->setRow(1);
}
bool TfmBase1::checkDuplicate(StringGrid*, const QString&, int, const QString&) { return true; }
void TfmBase1::AddRow(StringGrid*) {}
void TfmBase1::ModifyRow(StringGrid*) {}
void TfmBase1::selComboBox(THCodeBox*, const QString&) {}
void TfmBase1::selHiComboBox(QComboBox*, const QString&) {}
void TfmBase1::returnComBoxValue(THCodeBox*, const QString&, QString&, int) {}
void TfmBase1::reCBoxValue(THCodeBox*, const QString&, QString&, int) {}
const Record::ListDef* TfmBase1::listOf(const StringGrid* grid) {
    for (const Record::ListDef& list : Record::lists())
        if (grid && grid->objectName() == QString(list.grid)) return &list;
    return nullptr;
}
