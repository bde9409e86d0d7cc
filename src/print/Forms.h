#pragma once
// The sixteen page forms of the program, each described once (src/print/forms/).

#include "print/ReportForm.h"

#include <QList>

namespace Forms {

// Application forms.
const Report::FormDescription& Tkvr5501_r12(); // 商品驗證登錄申請書, to the accepting institution
const Report::FormDescription& Tkvr5501_r02(); // 商品驗證登錄申請書, to the authority
const Report::FormDescription& Tkvr5501_rV2(); // 自願性產品驗證申請書
// Attached lists and the filing reason.
const Report::FormDescription& Tkvr5501_r02_2(); // 生產廠場清單
const Report::FormDescription& Tkvr5501_r02_3(); // 商品號列清單
const Report::FormDescription& Tkvr5501_r02_4(); // 系列型號清單
const Report::FormDescription& Tkvr5501_r02_5(); // 試驗報告清單
const Report::FormDescription& Tkvr5501_r02_6(); // 相關證書清單
const Report::FormDescription& TQuickReport1();  // 核備原因
// Checklists.
const Report::FormDescription& Tkvr5501_r01(); // 申請商品驗證登錄應檢附文件
const Report::FormDescription& Tkvr5501_rV1(); // 申請自願性產品驗證應檢附文件
// Declarations and letters.
const Report::FormDescription& Tkvr5501_r03(); // 自行管制聲明書
const Report::FormDescription& Tkvr5501_r04(); // 符合型式聲明書
const Report::FormDescription& Tkvr5501_rV4(); // 符合型式聲明書 (voluntary)
const Report::FormDescription& Tkvr5501_r05(); // 商品驗證登錄進口通關授權書
const Report::FormDescription& Tkvr5501_r06(); // 商品驗證登錄移轉登錄同意書

// All sixteen, in the catalogue's order.
QList<const Report::FormDescription*> all();
// The form of that class name; null when there is none.
const Report::FormDescription* byName(const QString& name);

} // namespace Forms
