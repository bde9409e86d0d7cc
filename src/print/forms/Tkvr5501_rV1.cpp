// The voluntary variant's checklist of documents to hand in, ticked by hand like the commodity one:
// printed exactly as designed, never filled.
#include "print/Forms.h"

namespace Forms {

// Gives out one shared, constant description, built on the first call. Its rows hold only literal
// texts and one line, with no slots, so the page looks the same whatever content is printed with
// it.
const Report::FormDescription& Tkvr5501_rV1() {
    // The initialiser runs a single time, even when several threads ask at once. The texts are
    // QStringLiteral data laid down at compile time, so building the rows does not convert or copy
    // the characters.
    static const Report::FormDescription form = [] {
        using Report::Row;
        using Report::text;
        // The tick boxes are the "□" characters inside the texts and not box items, so a box moves
        // with its words and takes their size. An English caption is a row of its own a few
        // millimetres below the Chinese line it belongs to: the application form line at 28.6 has
        // its caption at 34.9. Where a line is split into pieces, each caption has its own x, as
        // with 56, 87 and 105 above 60, 90 and 109, so a piece and its caption must be moved
        // together.
        Report::FormDescription f;
        f.name = QStringLiteral("Tkvr5501_rV1");
        // The same words are printed as the heading by the row at 1.3, from a literal of its own,
        // so a new wording has to be entered in both places.
        f.title = QStringLiteral("申請自願性產品驗證應檢附文件");
        // The rows must all fit on one page. The last one stands at 267.2, so a row added in the
        // middle means closing up gaps elsewhere and not just pushing the rest down. The writing
        // line at 58.2 also gives its own y twice, and it ends at 148, 1 mm before the note that
        // starts at 149 in the row above.
        f.kind = Report::FormKind::SinglePage;
        // clang-format off
        f.page = Report::block(Report::kPrintableHeight, {
            Row{1.3, {text(43, 20, QStringLiteral("申請自願性產品驗證應檢附文件"))}},
            Row{9.0, {text(31, 12, QStringLiteral("List of Attachments to the Application for Voluntary Product Certification"))}},
            Row{18.0, {text(6, 14, QStringLiteral("一、基本文件："))}},
            Row{22.8, {text(20, 8, QStringLiteral("Basic documents"))}},
            Row{28.6, {text(14, 12, QStringLiteral("□自願性產品驗證申請書"))}},
            Row{34.9, {text(20, 8, QStringLiteral("Application form"))}},
            Row{40.7, {text(14, 12, QStringLiteral("□申請人：")),
                       text(41, 12, QStringLiteral("□公司登記證明      或")),
                       text(92, 12, QStringLiteral("□商業登記證明"))}},
            Row{47.1, {text(20, 8, QStringLiteral("Applicant")),
                       text(46, 8, QStringLiteral("Certificate of the Company")),
                       text(97, 8, QStringLiteral("Certificate of the Registered Business"))}},
            Row{53.4, {text(37, 12, QStringLiteral("或□其他相當之證明")),
                       text(149, 12, QStringLiteral("(皆為影本)"))}},
            // The line the applicant may fill in after "或□其他相當之證明".
            Row{58.2, {Report::line(77, 58.2, 148, 58.2)}},
            Row{59.8, {text(46, 8, QStringLiteral("other information"))}},
            Row{70.9, {text(5, 14, QStringLiteral("二、符合性評鑑文件")),
                       text(54, 8, QStringLiteral("Conformity assessment documents"))}},
            Row{82.0, {text(14, 12, QStringLiteral("□（一）產品試驗加符合型式聲明模式："))}},
            Row{88.6, {text(31, 8, QStringLiteral("Product-test and Declaration of conformity-to-type Module\t"))}},
            Row{96.8, {text(31, 11, QStringLiteral("□1.產品試驗報告"))}},
            Row{102.7, {text(40, 8, QStringLiteral("Product-test report "))}},
            Row{110.6, {text(31, 11, QStringLiteral("□2.符合型式聲明書"))}},
            Row{115.9, {text(40, 8, QStringLiteral("Declaration of conformity-to-type"))}},
            Row{126.2, {text(14, 12, QStringLiteral("□（二）產品試驗加工廠檢查模式："))}},
            Row{133.1, {text(31, 8, QStringLiteral("Product-test and Factory inspection Module\t"))}},
            Row{141.3, {text(31, 11, QStringLiteral("□1.產品試驗報告"))}},
            Row{147.1, {text(40, 8, QStringLiteral("Product-test report "))}},
            Row{155.0, {text(31, 11, QStringLiteral("□2.工廠檢查報告"))}},
            // The paper form's text begins with a tab, which would push it a tab stop away from the
            // column of English lines it belongs to; the trailing tabs above print as nothing.
            Row{160.3, {text(40, 8, QStringLiteral("Factory inspection report"))}},
            Row{167.7, {text(31, 11, QStringLiteral("□3.符合型式聲明書"))}},
            Row{173.0, {text(40, 8, QStringLiteral("Declaration of conformity-to-type"))}},
            Row{182.3, {text(5, 14, QStringLiteral("三、產品使用說明書"))}},
            Row{189.4, {text(17, 8, QStringLiteral("An instruction manual of product "))}},
            Row{199.2, {text(5, 14, QStringLiteral("四、經指定之技術文件及相關資料"))}},
            Row{206.4, {text(17, 8, QStringLiteral("Designated related information and technical documents"))}},
            Row{216.2, {text(5, 14, QStringLiteral("五、其他文件")),
                        text(38, 8, QStringLiteral("Other documents"))}},
            Row{225.2, {text(17, 11, QStringLiteral("經QORN指定之")),
                        text(56, 11, QStringLiteral("□原登錄證書、")),
                        text(87, 11, QStringLiteral("□樣品或")),
                        text(105, 11, QStringLiteral("□其他相關資料。"))}},
            Row{231.0, {text(17, 8, QStringLiteral("Designated by QORN:")),
                        text(60, 8, QStringLiteral("Original Certificate")),
                        text(90, 8, QStringLiteral("Sample or")),
                        text(109, 8, QStringLiteral("other information"))}},
            Row{242.6, {text(5, 14, QStringLiteral("六、備註")),
                        text(27, 8, QStringLiteral("Remarks"))}},
            Row{251.4, {text(17, 10, QStringLiteral("1.應繳證件必須齊備，否則恕難受理。"))}},
            Row{256.4, {text(20, 8, QStringLiteral("All necessary documents shall be presented; otherwise the application will not be accepted."))}},
            Row{261.7, {text(17, 10, QStringLiteral("2.無論通過與否，繳驗之文件概不退還。"))}},
            Row{267.2, {text(20, 8, QStringLiteral("Whether the application is approved or not, the documents will not be returned."))}},
        });
        // clang-format on
        return f;
    }();
    // No beforePrint is set on this form, unlike the application form and the two letters, because
    // there is no filled text to derive or to fit. A slot added here with text of varying length
    // would need its own fixed width or such a hook.
    return form;
}

} // namespace Forms
