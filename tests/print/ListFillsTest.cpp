// What the attached lists and the filing-reason page receive from the application: the entry texts
// exactly as they go to paper, and the print-time rules of the premises and series entries.

#include "apply/RecordTables.h"
#include "base/Big5.h"
#include "print/Fills.h"
#include "print/Forms.h"
#include "print/ListSlots.h"
#include "support/QStringPrinting.h"

#include <gmock/gmock.h>

namespace {

using namespace Qt::Literals::StringLiterals;
using ::testing::ElementsAre;

// The entries use CR LF as their line break, two bytes that count towards the byte lengths below.
const QString kCrLf = u"\r\n"_s;
// Twenty blanks stand before each value of a premises entry and before every further piece of a
// long one.
const QString kIndent = QString(20, u' ');

// A list row with the given cells by key stem, every other column empty, in the grid's order.
QStringList row(QLatin1StringView section, const QList<std::pair<QLatin1StringView, QString>>& cells) {
    // The section must be one that findList() knows, as the result is used unchecked.
    const Record::ListDef* list = Record::findList(section);
    QStringList out;
    for (const Record::ColumnDef& column : list->columns) {
        QString value;
        // Cells are matched by stem, so their order in the call does not matter. A stem that no
        // column has is dropped without notice, and of two equal stems the last one counts.
        for (const auto& [stem, text] : cells)
            if (stem == column.stem) value = text;
        out << value;
    }
    return out;
}

// A document with a single premises row. The issuer and number have defaults for the tests that
// only look at the name or the address.
ApplyDocument withPremises(const QString& name, const QString& address, const QString& issuer = u"TW-QORN"_s,
                           const QString& number = u"QMS-001"_s) {
    ApplyDocument doc;
    doc.lists[u"FACTORY_DATA"_s] << row("FACTORY_DATA"_L1, {{"FACTORY_U"_L1, u"12345678"_s},
                                                            {"FACTORY_D"_L1, u"TW"_s},
                                                            {"FACTORY_N"_L1, name},
                                                            {"FACTORY_A"_L1, address},
                                                            {"FACTORY_O"_L1, issuer},
                                                            {"FACTORY_R"_L1, number},
                                                            {"FACTORY_C"_L1, u"1120101"_s}});
    return doc;
}

// One byte per character, so the count is the length in bytes and in characters alike.
QString ascii(int bytes, char c = 'a') {
    return QString(bytes, QLatin1Char(c));
}

// The lines of a premises value as the entry holds them: each piece after the indent, up to the
// breaks that follow it.
QStringList piecesOf(const QString& entryPart) {
    // Consecutive breaks give empty lines, which are skipped. The indent is cut off by its length
    // alone, so whether it really consists of blanks is checked separately by the test of the
    // name.
    QStringList pieces;
    for (const QString& line : entryPart.split(kCrLf))
        if (!line.isEmpty()) pieces << line.mid(kIndent.size());
    return pieces;
}

TEST(PremisesListFill, ShortNameAndAddressGoIntoTheirCellsByIndentAndBreaks) {
    // Twelve Chinese characters of two bytes and six letters: 24 + 6 = 30. The address is 24 + 16
    // = 40 in the same way.
    const QString name = u"台灣精密電子股份有限公司"_s + ascii(6);     // 30 bytes
    const QString address = u"新竹縣湖口鄉光復北路一段"_s + ascii(16); // 40 bytes
    ASSERT_EQ(Big5::byteLength(name), 30);
    ASSERT_EQ(Big5::byteLength(address), 40);
    const Report::FormContent content =
        Fills::premisesList(withPremises(name, address, u"TW-QORN"_s, u"QMS-001"_s));

    // The issuer is padded to 30 bytes, and TW-QORN has 7, which leaves 23 blanks. The number
    // after it has no padding and no break, as it ends the entry.
    const QString expected = kIndent + name + kCrLf.repeated(4) + kIndent + address + kCrLf.repeated(6) +
                             kIndent + u"TW-QORN"_s + QString(23, u' ') + kIndent + u"QMS-001"_s;
    EXPECT_THAT(content.entries, ElementsAre(expected));
    // The entry comes to 207 bytes. Below 460 the form's rule for entries, tested further down,
    // leaves the text as it is.
    EXPECT_LT(Big5::byteLength(expected), 460);
}

TEST(PremisesListFill, OneEntryPerPremisesUnnumberedAndNoEndMarker) {
    ApplyDocument doc = withPremises(u"甲廠"_s, u"甲地"_s);
    // Appends the rows of a second document to the list, so the order of the premises is the order
    // of the entries.
    doc.lists[u"FACTORY_DATA"_s] << withPremises(u"乙廠"_s, u"乙地"_s).rows(u"FACTORY_DATA"_s);
    const Report::FormContent content = Fills::premisesList(doc);
    ASSERT_EQ(content.entries.size(), 2);
    EXPECT_TRUE(content.entries[0].startsWith(kIndent + u"甲廠"_s));
    EXPECT_TRUE(content.entries[1].startsWith(kIndent + u"乙廠"_s));
    // An empty list gives no entry at all, unlike the numbered lists below, which still print
    // their end marker.
    EXPECT_TRUE(Fills::premisesList(ApplyDocument{}).entries.isEmpty());
}

// A value with the pieces it is to be cut into; the label names the case in test names and failure
// messages.
struct PieceCase {
    const char* label;
    QString value;
    QStringList pieces; // the value's lines as printed
};

void PrintTo(const PieceCase& c, std::ostream* os) {
    *os << c.label;
}

class PremisesValuePieces : public ::testing::TestWithParam<PieceCase> {};

TEST_P(PremisesValuePieces, NameIsCutInto69BytePiecesEachOnItsOwnLine) {
    const PieceCase& c = GetParam();
    const QString entry = Fills::premisesList(withPremises(c.value, u"地址"_s)).entries.value(0);
    // The name's part runs up to the indented address, so the address must be a text that occurs
    // in none of the names under test.
    const QString namePart = entry.left(entry.indexOf(kIndent + u"地址"_s));
    EXPECT_EQ(piecesOf(namePart), c.pieces);
    // One piece ends in four breaks; cut pieces each in two, so the address never follows closer
    // than four lines down.
    const int breaks = int(namePart.count(kCrLf));
    // One piece gives 4 breaks, two give 2 * 2 = 4, three give 6 and four give 8.
    EXPECT_EQ(breaks, c.pieces.size() == 1 ? 4 : 2 * int(c.pieces.size()));
    for (const QString& line : namePart.split(kCrLf))
        if (!line.isEmpty()) {
            EXPECT_TRUE(line.startsWith(kIndent));
        }
}

TEST_P(PremisesValuePieces, AddressIsCutTheSameWayWithSixBreaksWhenWhole) {
    const PieceCase& c = GetParam();
    const QString entry = Fills::premisesList(withPremises(u"名稱"_s, c.value, u"ISS"_s)).entries.value(0);
    // The name 名稱 is one piece and ends in four breaks, so the address starts four breaks after
    // the position of the first one.
    const qsizetype from = entry.indexOf(kCrLf) + 4 * kCrLf.size();
    const QString addressPart = entry.mid(from, entry.indexOf(kIndent + u"ISS"_s) - from);
    EXPECT_EQ(piecesOf(addressPart), c.pieces);
    // Whole, the address is followed by six breaks. Cut in two it has only 2 * 2 = 4, fewer than
    // when it fits on one line.
    EXPECT_EQ(int(addressPart.count(kCrLf)), c.pieces.size() == 1 ? 6 : 2 * int(c.pieces.size()));
}

// The labels are mostly lengths in bytes, taken on both sides of each multiple of 69. In the last
// case 68 letters leave one byte, too little for 廠, so the first piece stays at 68 bytes.
INSTANTIATE_TEST_SUITE_P(
    Lengths, PremisesValuePieces,
    ::testing::Values(
        PieceCase{"69", ascii(69), {ascii(69)}}, PieceCase{"70", ascii(69) + u"b"_s, {ascii(69), u"b"_s}},
        PieceCase{"138", ascii(69) + ascii(69, 'b'), {ascii(69), ascii(69, 'b')}},
        PieceCase{"139", ascii(69) + ascii(69, 'b') + u"c"_s, {ascii(69), ascii(69, 'b'), u"c"_s}},
        PieceCase{
            "207", ascii(69) + ascii(69, 'b') + ascii(69, 'c'), {ascii(69), ascii(69, 'b'), ascii(69, 'c')}},
        PieceCase{"208",
                  ascii(69) + ascii(69, 'b') + ascii(69, 'c') + u"d"_s,
                  {ascii(69), ascii(69, 'b'), ascii(69, 'c'), u"d"_s}},
        // Nothing is cut after the fourth piece begins.
        PieceCase{"300",
                  ascii(69) + ascii(69, 'b') + ascii(69, 'c') + ascii(93, 'd'),
                  {ascii(69), ascii(69, 'b'), ascii(69, 'c'), ascii(93, 'd')}},
        // A Chinese character across the 69th byte goes whole to the next piece.
        PieceCase{"straddling", ascii(68) + u"廠"_s + ascii(10), {ascii(68), u"廠"_s + ascii(10)}}),
    [](const ::testing::TestParamInfo<PieceCase>& info) { return std::string(info.param.label); });

// Four Chinese characters are 8 bytes, so 22 blanks follow. Counting characters would give 26 and
// shift the number to the right.
TEST(PremisesListFill, IssuerIsPaddedTo30BytesCountingChineseAsTwo) {
    const QString entry =
        Fills::premisesList(withPremises(u"名"_s, u"址"_s, u"中華檢驗"_s, u"N1"_s)).entries.value(0);
    EXPECT_TRUE(entry.endsWith(kIndent + u"中華檢驗"_s + QString(22, u' ') + kIndent + u"N1"_s));
}

// The premises entry's print-time rule, as the form applies it to each entry.
class PremisesEntryRule : public ::testing::Test {
protected:
    // The rule changes the slot in place, text and size. `carriedSize` stands for the size the
    // entry before has left in it.
    Report::SlotContent print(const QString& text, double carriedSize = 12) {
        Report::SlotContent slot{text, carriedSize};
        Forms::Tkvr5501_r02_2().beforeEntry(slot);
        return slot;
    }
};

// A length of 230 or 459 bytes fills one piece but not two, so nothing is inserted. The size has
// to be set back to 12 explicitly, or a short entry after a long one would stay at 11.
TEST_F(PremisesEntryRule, AnEntryUnder460BytesPrintsWholeIn12Pt) {
    for (int length : {0, 229, 230, 459}) {
        const Report::SlotContent slot = print(ascii(length), 11); // 11 from a long entry before it
        EXPECT_EQ(slot.text, ascii(length)) << length;
        EXPECT_EQ(slot.size, 12) << length;
    }
}

TEST_F(PremisesEntryRule, FromTwoFull230BytePiecesItPrintsIn11PtWithBreaksAfterEachLaterPiece) {
    // Two pieces of 230 bytes reach the limit of 460. The first piece gets no breaks after it; the
    // second and each later one is followed by two.
    const QString a = ascii(230, 'a'), b = ascii(230, 'b'), c = ascii(40, 'c');
    const QString breaks = kCrLf + kCrLf;
    Report::SlotContent slot = print(a + b + c);
    EXPECT_EQ(slot.text, a + b + breaks + c + breaks);
    EXPECT_EQ(slot.size, 11);

    // Exactly two pieces: the empty third piece still gets its breaks.
    slot = print(a + b);
    EXPECT_EQ(slot.text, a + b + breaks + breaks);
    EXPECT_EQ(slot.size, 11);

    // 730 bytes make three full pieces and a rest of 40, which shows that the cutting goes on
    // beyond the third piece.
    slot = print(a + b + a + c);
    EXPECT_EQ(slot.text, a + b + breaks + a + breaks + c + breaks);
}

TEST_F(PremisesEntryRule, ALongRealEntryKeepsEveryCharacter) {
    const QString name = QString(60, u'廠');     // 120 bytes: two pieces
    const QString address = QString(110, u'址'); // 220 bytes: four pieces
    // The indents, breaks and padded issuer count too: the entry has 561 bytes in all, enough for
    // the rule to cut it.
    const QString entry = Fills::premisesList(withPremises(name, address)).entries.value(0);
    const Report::SlotContent slot = print(entry);
    EXPECT_EQ(slot.size, 11);
    QString withoutBreaks = slot.text;
    QString original = entry;
    // The rule adds breaks of its own, so they are removed from both texts before comparing. What
    // is left must be equal, which a Chinese character split or lost at a 230-byte cut would
    // prevent. remove() changes its string, hence the copies.
    EXPECT_EQ(withoutBreaks.remove(kCrLf), original.remove(kCrLf));
}

TEST(SeriesEntryRule, AnEntryOver25BytesSwitchesTo10PtForTheRestOfTheList) {
    struct Step {
        QString text;
        double sizeAfter;
    };
    // The steps depend on their order: the size after each one is what the next starts from, and
    // once it is 10 no short text brings 14 back.
    const QList<Step> steps{
        {u"1."_s + ascii(23), 14},          // 25 bytes
        {u"2.型號"_s + ascii(19), 14},      // 25 bytes with two Chinese characters
        {u"3."_s + QString(12, u'型'), 10}, // 26 bytes in 14 characters: bytes decide
        {u"4.A"_s, 10},                     // short again, stays at 10
        {Forms::Tkvr5501_r02_4().title, 10},
    };
    // One slot serves the whole loop, as only its text is replaced. A new slot for each step would
    // hide that the size carries over.
    Report::SlotContent slot{QString(), 14};
    for (const Step& step : steps) {
        slot.text = step.text;
        Forms::Tkvr5501_r02_4().beforeEntry(slot);
        EXPECT_EQ(slot.size, step.sizeAfter) << step.text.toStdString();
        EXPECT_EQ(slot.text, step.text);
    }
}

// Builds a list of several rows, each given by the cells that matter for the test.
ApplyDocument withRows(QLatin1StringView section,
                       const QList<QList<std::pair<QLatin1StringView, QString>>>& rows) {
    ApplyDocument doc;
    for (const auto& cells : rows)
        doc.lists[QString(section)] << row(section, cells);
    return doc;
}

// The numbers start at 1 and take no padding here, and a code is printed as it was entered, with
// or without its dots.
TEST(NumberedListFills, CodesAndSeriesAreNumberedWithAFullStopAndClosedByTheEndMarker) {
    const ApplyDocument codes = withRows("CCC_CODE"_L1, {{{"CCC_CODE"_L1, u"8516.10.00.00.1-0"_s}},
                                                         {{"CCC_CODE"_L1, u"851610000010"_s}},
                                                         {{"CCC_CODE"_L1, u"8509.40.00.00.2-A"_s}}});
    EXPECT_THAT(Fills::codeList(codes).entries,
                ElementsAre(u"1.8516.10.00.00.1-0"_s, u"2.851610000010"_s, u"3.8509.40.00.00.2-A"_s,
                            u"----- 以下空白 -----"_s));

    const ApplyDocument series =
        withRows("SERIAL_DATA"_L1, {{{"SERIAL_S"_L1, u"ABC-100"_s}}, {{"SERIAL_S"_L1, u"ABC-200 型"_s}}});
    EXPECT_THAT(Fills::seriesList(series).entries,
                ElementsAre(u"1.ABC-100"_s, u"2.ABC-200 型"_s, u"----- 以下空白 -----"_s));

    // Even with no rows the marker is printed, so an empty list can be told from one that was not
    // filled.
    EXPECT_THAT(Fills::seriesList(ApplyDocument{}).entries, ElementsAre(ListSlots::kEndMarker));
    EXPECT_THAT(Fills::codeList(ApplyDocument{}).entries, ElementsAre(ListSlots::kEndMarker));
}

TEST(NumberedListFills, TestReportsAreNumberedInThreeBytesWithTheReportNumberOnASecondLine) {
    QList<QList<std::pair<QLatin1StringView, QString>>> rows;
    // Twelve rows reach the two-digit numbers, where the padding blank goes: " 1." and "12." are
    // both three bytes, as wide as the three blanks that indent the second line.
    for (int i = 1; i <= 12; ++i)
        rows.append({{"REPORT_L"_L1, u"SL2-%1"_s.arg(i)}, {"REPORT_R"_L1, u"TR-%1"_s.arg(i)}});
    const QStringList entries = Fills::testReportList(withRows("REPORT_DATA"_L1, rows)).entries;
    ASSERT_EQ(entries.size(), 13);
    EXPECT_EQ(entries[0], u" 1.認可試驗室編號：SL2-1\r\n   試驗報告編號：TR-1"_s);
    EXPECT_TRUE(entries[2].startsWith(u" 3.認可試驗室編號："_s));
    EXPECT_EQ(entries[11], u"12.認可試驗室編號：SL2-12\r\n   試驗報告編號：TR-12"_s);
    EXPECT_EQ(entries[12], ListSlots::kEndMarker);
}

TEST(NumberedListFills, CertificatesCarryTypeNumberWithTheOldCharacterAndDateOnThreeLines) {
    QList<QList<std::pair<QLatin1StringView, QString>>> rows;
    // The first row has its date with slashes and the rest without. CERT_E is filled as well,
    // though the expected entries have no line for it.
    for (int i = 1; i <= 10; ++i)
        rows.append({{"CERT_T"_L1, u"1"_s},
                     {"CERT_N"_L1, u"CI%1"_s.arg(4000000 + i)},
                     {"CERT_D"_L1, i == 1 ? u"095/01/30"_s : u"1120130"_s},
                     {"CERT_E"_L1, u"1150130"_s}});
    const QStringList entries = Fills::certificateList(withRows("CERT_DATA"_L1, rows)).entries;
    ASSERT_EQ(entries.size(), 11);
    // The date as the list shows it: with slashes when read from a file, without when typed.
    EXPECT_EQ(entries[0], u" 1.證書類別：1\r\n   証書號碼：CI4000001\r\n   登入日期：095/01/30"_s);
    EXPECT_EQ(entries[9], u"10.證書類別：1\r\n   証書號碼：CI4000010\r\n   登入日期：1120130"_s);
    EXPECT_EQ(entries[10], ListSlots::kEndMarker);
}

// A memo as typed and the page body expected from it, end marker included.
struct ReasonCase {
    const char* label;
    QString reason;
    QString body;
};

void PrintTo(const ReasonCase& c, std::ostream* os) {
    *os << c.label;
}

class FilingReasonFill : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(FilingReasonFill, BodyIsTheReasonAsTypedWithTheEndMarkerOnALineOfItsOwn) {
    ApplyDocument doc;
    doc.fields[u"APPROVE_CASE.APPRVRSP"_s] = GetParam().reason;
    doc.fields[u"APPLY_KIND.APPLY_NO"_s] = u"CI401234567890"_s;
    const Report::FormContent content = Fills::filingReason(doc);
    // The fallback is an empty text, and no expected body is empty, so a slot the fill did not set
    // cannot pass.
    EXPECT_EQ(content.textOr(ListSlots::kReason, QString()), GetParam().body);
    EXPECT_EQ(content.textOr(ListSlots::kApplyNo, QString()), u"CI401234567890"_s);
}

// A break is added before the marker only if the memo does not already end in one, and an empty
// memo gets none. Blanks within the memo and at the ends of its lines are kept.
INSTANTIATE_TEST_SUITE_P(
    Memos, FilingReasonFill,
    ::testing::Values(
        ReasonCase{"OneLine", u"廠址變更"_s, u"廠址變更\r\n----- 以下空白 -----"_s},
        ReasonCase{"Lines", u"第一行\r\n  第二行 "_s, u"第一行\r\n  第二行 \r\n----- 以下空白 -----"_s},
        // The memo's last line break ends its last line; it adds no empty one.
        ReasonCase{"EndsInABreak", u"第一行\r\n"_s, u"第一行\r\n----- 以下空白 -----"_s},
        ReasonCase{"EmptyLastLine", u"第一行\r\n\r\n"_s, u"第一行\r\n\r\n----- 以下空白 -----"_s},
        ReasonCase{"Empty", QString(), u"----- 以下空白 -----"_s}),
    [](const ::testing::TestParamInfo<ReasonCase>& info) { return std::string(info.param.label); });

} // namespace
