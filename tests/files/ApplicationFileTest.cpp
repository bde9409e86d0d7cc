// The application file without a window: what the writer puts where, and what the reader makes of
// files written by the program, by hand, and damaged.

#include "files/ApplicationFile.h"
#include "files/IniFile.h"

#include "base/Big5.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using ApplicationFile::Parsed;
using ApplicationFile::ReadOutcome;

// A file from lines; CR LF and Big5 as the program writes them.
IniFile file(const QStringList& lines) {
    // The join puts CR LF between the lines only, so one more closes the last line.
    return IniFile::fromBytes(Big5::encode(lines.join(u"\r\n"_s) + u"\r\n"_s));
}

// Parses as the commodity variant unless told otherwise, so tests that don't care about the
// variant can leave the flag out.
Parsed read(const QStringList& lines, bool voluntary = false) {
    return ApplicationFile::parse(file(lines), voluntary);
}

// The key lines of a written file, each "[SECTION]" or "KEY=value".
QStringList linesOf(const IniFile& ini) {
    // The split leaves an empty string behind the final CR LF, which is dropped. Use these raw
    // lines where blanks around a value matter, because readString strips them and would hide the
    // difference.
    QStringList lines = Big5::decode(ini.toBytes()).split(u"\r\n"_s);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// A document with just enough set to be written. The mode counts from 0, so 1 stands for the
// second one, and the institution has blanks around it so that the tests can see the writer trim
// them.
ApplyDocument document(int kind, bool voluntary) {
    ApplyDocument doc;
    doc.kind = kind;
    doc.mode = 1;
    doc.voluntary = voluntary;
    doc.toOrg = u" 財團法人台灣電子檢驗中心 "_s;
    return doc;
}

QStringList sectionsOf(const IniFile& ini) {
    return ini.readSections();
}

} // namespace

// Follows one document through the writer and checks the order of the sections, the order of the
// keys in them and what happens to blanks around the values.
TEST(ApplicationFileWriter, NewCommodityApplicationHasTheProductGroupAndTheInstitutionLastInCertData) {
    IniFile ini;
    ApplyDocument doc = document(1, false);
    doc.fields.insert(u"APPLY_KIND.FACTURE_CODE"_s, u" 1ABCD "_s);
    // A number that is nothing but its two letters and blanks counts as no number and is written
    // as empty text.
    doc.fields.insert(u"APPLY_KIND.APPLY_NO"_s, u"CI            "_s);
    doc.fields.insert(u"APPLY_DATA.NAMECHINESE"_s, u"\t甲公司 "_s);
    // One row of four cells, which become CERT_T1, CERT_N1, CERT_D1 and CERT_E1; the 1 in the key
    // names is the row's number, counted from 1.
    doc.lists.insert(u"CERT_DATA"_s, {{u"1"_s, u" CI1 "_s, u"110/01/01"_s, u"113/12/31"_s}});
    ApplicationFile::write(ini, doc);

    EXPECT_EQ(sectionsOf(ini), (QStringList{u"VERSION"_s, u"APPLY_KIND"_s, u"APPLY_DATA"_s, u"FACTORY_DATA"_s,
                                            u"PRODUCET_DATA"_s, u"CCC_CODE"_s, u"SERIAL_DATA"_s,
                                            u"REPORT_DATA"_s, u"CERT_DATA"_s}));
    EXPECT_EQ(ini.readSection(u"APPLY_KIND"_s), (QStringList{u"KIND"_s, u"FACTURE_CODE"_s, u"APPLY_NO"_s}));
    EXPECT_EQ(ini.readString(u"APPLY_KIND"_s, u"FACTURE_CODE"_s), u"1ABCD"_s);
    // The default "-" tells the two cases apart: an absent key would return it, while a key that
    // is present but empty returns empty text.
    EXPECT_EQ(ini.readString(u"APPLY_KIND"_s, u"APPLY_NO"_s, u"-"_s), QString());
    EXPECT_EQ(ini.readString(u"APPLY_DATA"_s, u"NAMECHINESE"_s), u"甲公司"_s);
    // The file counts modes from 1 and the document from 0, so mode 1 is written as MODULE=2.
    EXPECT_EQ(ini.readString(u"PRODUCET_DATA"_s, u"MODULE"_s), u"2"_s);
    EXPECT_EQ(ini.readSection(u"CERT_DATA"_s), (QStringList{u"CERT_COUNT"_s, u"CERT_T1"_s, u"CERT_N1"_s,
                                                            u"CERT_D1"_s, u"CERT_E1"_s, u"TO_ORG"_s}));
    // The certificate number is written as shown; the dates without their slashes.
    EXPECT_TRUE(linesOf(ini).contains(u"CERT_N1= CI1 "_s));
    // The slashes go and the leading digits stay, so 110/01/01 becomes the seven digits 1100101.
    EXPECT_EQ(ini.readString(u"CERT_DATA"_s, u"CERT_D1"_s), u"1100101"_s);
    EXPECT_EQ(ini.readString(u"CERT_DATA"_s, u"TO_ORG"_s), u"財團法人台灣電子檢驗中心"_s);
}

TEST(ApplicationFileWriter, EachKindWritesItsSectionsAndPutsTheInstitutionIntoTheLastOne) {
    // One kind of application in one variant, with the sections expected behind the three that
    // every case starts with.
    struct Case {
        int kind;
        bool voluntary;
        QStringList after; // sections after VERSION, APPLY_KIND, APPLY_DATA
        QString toOrg;     // the section holding TO_ORG; empty: none
    };
    const QStringList product{u"FACTORY_DATA"_s, u"PRODUCET_DATA"_s, u"CCC_CODE"_s,
                              u"SERIAL_DATA"_s,  u"REPORT_DATA"_s,   u"CERT_DATA"_s};
    QStringList voluntaryProduct = product;
    // The voluntary variant writes PROD_KIND in the very place where the commodity variant has
    // CCC_CODE, so one index is replaced and the rest of the order is shared.
    voluntaryProduct[2] = u"PROD_KIND"_s;
    const Case cases[] = {
        {2, false, product, u"CERT_DATA"_s},
        {3, false, product, u"CERT_DATA"_s},
        {6, false, product + QStringList{u"CASECHANGE"_s, u"CASECHANGE_DATA"_s}, u"CASECHANGE_DATA"_s},
        {7, false, product + QStringList{u"APPROVE_CASE"_s}, u"APPROVE_CASE"_s},
        {4, false, product + QStringList{u"DESIGNED_DATA"_s}, u"DESIGNED_DATA"_s},
        {5, false, {u"TRANS_DATA_M"_s, u"TRANS_DATA_D"_s}, u"TRANS_DATA_D"_s},
        {1, true, voluntaryProduct, {}},
        {7, true, voluntaryProduct + QStringList{u"APPROVE_CASE"_s}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        IniFile ini;
        // Every document carries an institution, also the voluntary ones, so a missing TO_ORG in
        // the output is the writer's choice and not a lack of data.
        ApplicationFile::write(ini, document(c.kind, c.voluntary));
        EXPECT_EQ(sectionsOf(ini), QStringList({u"VERSION"_s, u"APPLY_KIND"_s, u"APPLY_DATA"_s}) + c.after);
        for (const QString& section : sectionsOf(ini)) {
            const bool holds = ini.valueExists(section, u"TO_ORG"_s);
            // Checks every section, not just the expected one, so a second TO_ORG elsewhere fails
            // too. For the voluntary cases toOrg is empty and equals no section name, which
            // demands that the key be nowhere.
            EXPECT_EQ(holds, section == c.toOrg) << section.toStdString();
            if (holds) {
                EXPECT_EQ(ini.readSection(section).last(), u"TO_ORG"_s);
            }
        }
    }
}

TEST(ApplicationFileWriter, ConvertsCellsAndTheFilingReason) {
    IniFile ini;
    ApplyDocument doc = document(7, false);
    // Blanks and line breaks at both ends are dropped, and the CR LF between the two lines becomes
    // "<br>", since a value has to fit on one line of the file.
    doc.fields.insert(u"APPROVE_CASE.APPRVRSP"_s, u"  第一行\r\n第二行\r\n "_s);
    // The cells stand in the order of the list, which is not the order of the keys in the file:
    // the second cell goes to FACTORY_D1, the fifth to FACTORY_O1 and the seventh to FACTORY_C1.
    doc.lists.insert(u"FACTORY_DATA"_s, {{u" 1 "_s, u" TW "_s, u"廠"_s, u"址"_s, u" TW-SGS "_s, u"Q"_s,
                                          u" 115/12/31 "_s, u"E"_s, u"P"_s}});
    // The second row is the mask with no digits filled in. Taking the dots and the dash out leaves
    // twelve digits of the first row and nothing of the second, which still keeps its numbered
    // key.
    doc.lists.insert(u"CCC_CODE"_s, {{u"8418.10.00.10.0-1"_s}, {u"....-"_s}});
    ApplicationFile::write(ini, doc);
    EXPECT_EQ(ini.readString(u"APPROVE_CASE"_s, u"APPRVRSP"_s), u"第一行<br>第二行"_s);
    EXPECT_EQ(
        ini.readSection(u"FACTORY_DATA"_s),
        (QStringList{u"FACTORY_COUNT"_s, u"FACTORY_U1"_s, u"FACTORY_N1"_s, u"FACTORY_A1"_s, u"FACTORY_R1"_s,
                     u"FACTORY_E1"_s, u"FACTORY_P1"_s, u"FACTORY_O1"_s, u"FACTORY_C1"_s, u"FACTORY_D1"_s}));
    // These look at the raw lines because readString would strip blanks itself and pass even if
    // the writer had left them in.
    EXPECT_TRUE(linesOf(ini).contains(u"FACTORY_O1=TW-SGS"_s));
    EXPECT_TRUE(linesOf(ini).contains(u"FACTORY_D1=TW"_s));
    EXPECT_TRUE(linesOf(ini).contains(u"FACTORY_C1=1151231"_s)); // trimmed, as every premises value
    EXPECT_EQ(ini.readString(u"FACTORY_DATA"_s, u"FACTORY_C1"_s), u"1151231"_s);
    EXPECT_EQ(ini.readString(u"CCC_CODE"_s, u"CCC_CODE1"_s), u"841810001001"_s);
    EXPECT_EQ(ini.readString(u"CCC_CODE"_s, u"CCC_CODE2"_s, u"-"_s), QString());

    IniFile voluntary;
    ApplyDocument v = document(1, true);
    // The number before the name is for display and is not written. A text that is not in the
    // table is written as an empty value, so the row count and the numbering stay as they are.
    v.lists.insert(u"PROD_KIND"_s, {{u"1.交流馬達電容器"_s}, {u"不在表中"_s}});
    ApplicationFile::write(voluntary, v);
    EXPECT_EQ(voluntary.readString(u"PROD_KIND"_s, u"PROD_KIND1"_s), u"交流馬達電容器"_s);
    EXPECT_EQ(voluntary.readString(u"PROD_KIND"_s, u"PROD_KIND2"_s, u"-"_s), QString());
}

// Writes over a file that already has content, as happens when an application is saved again under
// another kind.
TEST(ApplicationFileWriter, LeavesTheSectionsOfOtherKindsAsTheFileHoldsThem) {
    IniFile ini = file({u"[VERSION]"_s, u"Ver=0.9"_s, u"[DESIGNED_DATA]"_s, u"NAMECHINESE=被授權人"_s,
                        u"[APPLY_DATA]"_s, u"OLD_KEY=gone"_s, u"; a note"_s});
    ApplicationFile::write(ini, document(1, false));
    EXPECT_EQ(ini.readString(u"VERSION"_s, u"Ver"_s), u"1.0"_s);
    EXPECT_EQ(ini.readString(u"DESIGNED_DATA"_s, u"NAMECHINESE"_s), u"被授權人"_s);
    // A section the kind writes is erased first: nothing of its old content survives.
    EXPECT_FALSE(ini.valueExists(u"APPLY_DATA"_s, u"OLD_KEY"_s));
    // An erased section would come back at the end of the file, so finding VERSION still in front
    // shows that it is changed in place.
    EXPECT_EQ(sectionsOf(ini).mid(0, 2), (QStringList{u"VERSION"_s, u"DESIGNED_DATA"_s}));
}

// The comparison is of text, not of numbers: the INI reader takes off outer blanks and one pair of
// quotes, and what is left must be exactly "1.0". So 1.00 fails, and so does a blank kept inside
// the quotes.
TEST(ApplicationFileReader, AcceptsOnlyVersionOnePointZero) {
    struct Case {
        QString line;
        bool accepted;
    };
    const Case cases[] = {
        {u"Ver=1.0"_s, true},   {u"Ver= 1.0  "_s, true},    {u"ver=\"1.0\""_s, true},
        {u"Ver=1.00"_s, false}, {u"Ver=\"1.0 \""_s, false}, {u"Ver=\" 1.0\""_s, false},
        {u"Ver=1"_s, false},    {u"Ver="_s, false},         {u"Version=1.0"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // Kind 5 has no product group, so no MODULE is needed and the version alone decides the
        // outcome.
        const Parsed p = read({u"[VERSION]"_s, c.line, u"[APPLY_KIND]"_s, u"KIND=5"_s});
        EXPECT_EQ(p.result.outcome, c.accepted ? ReadOutcome::Restored : ReadOutcome::WrongVersion);
    }
    // A file that does not exist reads as an empty one. It has no version, so it is reported as a
    // wrong version and not as a failure.
    EXPECT_EQ(ApplicationFile::parse(IniFile(u"/nonexistent/file.kvr"_s), false).result.outcome,
              ReadOutcome::WrongVersion);
}

TEST(ApplicationFileReader, ChoosesTheKindAndTheModeAsTheControlsWould) {
    // The kind and MODULE as the file has them, and what the document must hold afterwards.
    struct Case {
        bool voluntary;
        QString kind;
        QString module;
        int expectedKind;
        int expectedMode;
    };
    // The mode is MODULE less one, so 2 gives 1 and 0 gives -1, which is no mode. Numbers past the
    // end are held at the last mode: 99 gives 6 in the commodity variant, and 3 gives 1 in the
    // voluntary one.
    const Case cases[] = {
        {false, u"4"_s, u"1"_s, 4, 0},
        {true, u"4"_s, u"1"_s, 7, 0}, // no authorisation: the last item, filing
        {false, u"9"_s, u"2"_s, 1, 1},
        {false, u"0"_s, u"2"_s, 1, 1}, // no such kind: the kind stays
        {false, u"2"_s, u"0"_s, 2, -1},
        {false, u"2"_s, u"7"_s, 2, 6}, // MODULE 0: no mode
        {false, u"2"_s, u"99"_s, 2, 6},
        {true, u"2"_s, u"3"_s, 2, 1},  // too large: the last mode
        {false, u"5"_s, u"x"_s, 5, 0}, // no product group: MODULE unread
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.kind + u'/' + c.module).toStdString());
        // MODULE is in the file for every case, so the "x" under kind 5 proves that the value is
        // not even looked at; under kind 1 such text would stop the reading.
        const Parsed p = read({u"[VERSION]"_s, u"Ver=1.0"_s, u"[APPLY_KIND]"_s, u"KIND="_s + c.kind,
                               u"[PRODUCET_DATA]"_s, u"MODULE="_s + c.module},
                              c.voluntary);
        ASSERT_EQ(p.result.outcome, ReadOutcome::Restored);
        EXPECT_EQ(p.document.kind, c.expectedKind);
        EXPECT_EQ(p.document.mode, c.expectedMode);
    }
}

TEST(ApplicationFileReader, ConvertsValuesBackToWhatTheListsShow) {
    // Each of these characters takes two bytes in Big5, so the reason is over 6000 bytes long
    // before its line break.
    const QString longReason = QString(3000, u'長') + u"<br>"_s + QString(10, u'尾');
    // Mixes good values with empty, short, missing and impossible ones; none of them may stop the
    // reading. The counts decide how many rows there are, not the keys present: CCC_COUNT is 4
    // although only three codes follow.
    const Parsed p = read({
        u"[VERSION]"_s,
        u"Ver=1.0"_s,
        u"[APPLY_KIND]"_s,
        u"KIND=7"_s,
        u"APPLY_NO=CI12345678901"_s,
        u"[FACTORY_DATA]"_s,
        u"FACTORY_COUNT=2"_s,
        u"FACTORY_C1=1151231"_s,
        u"FACTORY_O1= tw-sgs "_s,
        u"FACTORY_C2=0990230"_s, // no such day
        u"[PRODUCET_DATA]"_s,
        u"MODULE=1"_s,
        u"[CCC_CODE]"_s,
        u"CCC_COUNT=4"_s,
        u"CCC_CODE1=841810001001"_s,
        u"CCC_CODE2="_s,
        u"CCC_CODE3=84181"_s,
        u"[SERIAL_DATA]"_s,
        u"SERIAL_COUNT=1"_s,
        u"SERIAL_S1=  RF-1  "_s,
        u"[CERT_DATA]"_s,
        u"CERT_COUNT=1"_s,
        u"CERT_D1=0010101"_s,
        u"CERT_E1=1150230"_s,
        u"[APPROVE_CASE]"_s,
        u"APPRVRSP="_s + longReason,
        u"TO_ORG=財團法人台灣電子檢驗中心"_s,
    });
    ASSERT_EQ(p.result.outcome, ReadOutcome::Restored);
    const ApplyDocument& d = p.document;
    const QList<QStringList> premises = d.rows(u"FACTORY_DATA"_s);
    ASSERT_EQ(premises.size(), 2);
    EXPECT_EQ(premises[0][6], u"115/12/31"_s);
    EXPECT_EQ(premises[0][4], u"tw-sgs"_s);
    // Seven digits that name no real day, here 30 February, come back as an empty date mask and
    // not as an error.
    EXPECT_EQ(premises[1][6], u"//"_s);
    EXPECT_EQ(premises[1][0], QString()); // a key the file lacks reads as empty text
    // The digits fill the groups from the left, so 84181 gives 8418, then 1, then empty groups.
    // The empty second code and the missing fourth one both show the bare mask.
    EXPECT_EQ(d.rows(u"CCC_CODE"_s),
              (QList<QStringList>{{u"8418.10.00.10.0-1"_s}, {u"....-"_s}, {u"8418.1...-"_s}, {u"....-"_s}}));
    EXPECT_EQ(d.rows(u"SERIAL_DATA"_s), QList<QStringList>{{u"RF-1"_s}});
    // The year keeps its three digits, so 0010101 reads as 001/01/01. The mid(2) skips the first
    // two cells, for which the file has no keys.
    EXPECT_EQ(d.rows(u"CERT_DATA"_s).first().mid(2), (QStringList{u"001/01/01"_s, u"//"_s}));
    // The whole reason, however long; each "<br>" a line break.
    EXPECT_EQ(d.field(u"APPROVE_CASE"_s, u"APPRVRSP"_s),
              QString(3000, u'長') + u"\r\n"_s + QString(10, u'尾'));
    EXPECT_EQ(d.toOrg, u"財團法人台灣電子檢驗中心"_s);
}

// One set of lines is read twice, once per variant. It holds the lists of both and two different
// institutions, so taking a value from the wrong section shows up at once.
TEST(ApplicationFileReader, EachVariantReadsItsOwnListsAndTheInstitutionFromTheKindsLastSection) {
    const QStringList lines{u"[VERSION]"_s,
                            u"Ver=1.0"_s,
                            u"[APPLY_KIND]"_s,
                            u"KIND=6"_s,
                            u"[PRODUCET_DATA]"_s,
                            u"MODULE=1"_s,
                            u"[CCC_CODE]"_s,
                            u"CCC_COUNT=1"_s,
                            u"CCC_CODE1=841810001001"_s,
                            u"[PROD_KIND]"_s,
                            u"PROD_COUNT=1"_s,
                            u"PROD_KIND1=冷媒壓縮機"_s,
                            u"[CERT_DATA]"_s,
                            u"TO_ORG=財團法人台灣電子檢驗中心"_s,
                            u"[CASECHANGE_DATA]"_s,
                            u"TO_ORG=財團法人工業技術研究院"_s};
    const Parsed commodity = read(lines, false);
    EXPECT_EQ(commodity.document.rowCount(u"CCC_CODE"_s), 1);
    EXPECT_EQ(commodity.document.rowCount(u"PROD_KIND"_s), 0);
    // Kind 6 ends with CASECHANGE_DATA, so the institution there wins over the one in CERT_DATA.
    EXPECT_EQ(commodity.document.toOrg, u"財團法人工業技術研究院"_s);

    const Parsed voluntary = read(lines, true);
    EXPECT_EQ(voluntary.document.rowCount(u"CCC_CODE"_s), 0);
    // The file holds the bare name; the reader finds it in the table and puts its number back in
    // front, the reverse of what the writer does.
    EXPECT_EQ(voluntary.document.rows(u"PROD_KIND"_s), QList<QStringList>{{u"3.冷媒壓縮機"_s}});
    EXPECT_EQ(voluntary.document.toOrg, QString());

    // An institution typed freely is not one of the list's: the field comes back empty.
    const Parsed unknown = read({u"[VERSION]"_s, u"Ver=1.0"_s, u"[APPLY_KIND]"_s, u"KIND=5"_s,
                                 u"[TRANS_DATA_D]"_s, u"TO_ORG=某機構"_s});
    EXPECT_EQ(unknown.document.toOrg, QString());
}

TEST(ApplicationFileReader, StopsOnValuesThatCannotBeRead) {
    // The lines of a damaged file and the exact message that reading it must give; the first
    // member just names the case in the test's output.
    struct Case {
        const char* what;
        QStringList lines;
        QString text;
    };
    // Kind 1 requires a MODULE. With head it is valid and the reading gets as far as the value
    // under test, while kind alone leaves MODULE to be the value that fails.
    const QStringList kind{u"[VERSION]"_s, u"Ver=1.0"_s, u"[APPLY_KIND]"_s, u"KIND=1"_s};
    const QStringList head = kind + QStringList{u"[PRODUCET_DATA]"_s, u"MODULE=1"_s};
    // A value that is no integer is quoted up to 20 characters and then cut with "…". A count too
    // large for an integer type is still a number: it is reported as over the limit of 100000,
    // with all of its digits.
    const Case cases[] = {
        {"kind is no number",
         {u"[VERSION]"_s, u"Ver=1.0"_s, u"[APPLY_KIND]"_s, u"KIND=one"_s},
         u"「KIND」的值「one」不是整數!"_s},
        {"kind missing", {u"[VERSION]"_s, u"Ver=1.0"_s}, u"「KIND」的值「」不是整數!"_s},
        {"count is no number", head + QStringList{u"[FACTORY_DATA]"_s, u"FACTORY_COUNT=2x"_s},
         u"「FACTORY_COUNT」的值「2x」不是整數!"_s},
        {"count written with an exponent", head + QStringList{u"[CCC_CODE]"_s, u"CCC_COUNT=1e3"_s},
         u"「CCC_COUNT」的值「1e3」不是整數!"_s},
        {"count of megabytes shows its beginning",
         head + QStringList{u"[SERIAL_DATA]"_s, u"SERIAL_COUNT="_s + QString(1000000, u'甲')},
         u"「SERIAL_COUNT」的值「"_s + QString(20, u'甲') + u"…」不是整數!"_s},
        {"count far beyond any number",
         head + QStringList{u"[SERIAL_DATA]"_s, u"SERIAL_COUNT=99999999999999999999"_s},
         u"「SERIAL_COUNT」的筆數99999999999999999999超過上限100000筆!"_s},
        {"count beyond any application", head + QStringList{u"[SERIAL_DATA]"_s, u"SERIAL_COUNT=100001"_s},
         u"「SERIAL_COUNT」的筆數100001超過上限100000筆!"_s},
        {"premises date beginning with 3",
         head + QStringList{u"[FACTORY_DATA]"_s, u"FACTORY_COUNT=1"_s, u"FACTORY_C1=3001231"_s},
         u"生產廠場的「有效期限」日期格式不正確!"_s},
        {"certificate date with a letter",
         head + QStringList{u"[CERT_DATA]"_s, u"CERT_COUNT=1"_s, u"CERT_E1=11A1231"_s},
         u"「CERT_E1」的日期「11A1231」含有數字以外的字元!"_s},
        {"module is no number", kind + QStringList{u"[PRODUCET_DATA]"_s, u"MODULE=二"_s},
         u"「MODULE」的值「二」不是整數!"_s},
        {"module missing", kind, u"「MODULE」的值「」不是整數!"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Parsed p = read(c.lines);
        EXPECT_EQ(p.result.outcome, ReadOutcome::Failed);
        EXPECT_EQ(p.result.failureText, c.text);
    }
    // Signed numbers are numbers: a negative count holds no rows, a negative kind is no kind and
    // leaves the kind as it was, a negative mode chooses none.
    const Parsed signed_ =
        read({u"[VERSION]"_s, u"Ver=1.0"_s, u"[APPLY_KIND]"_s, u"KIND=-1"_s, u"[PRODUCET_DATA]"_s,
              u"MODULE=-1"_s, u"[SERIAL_DATA]"_s, u"SERIAL_COUNT=-1"_s, u"[CCC_CODE]"_s, u"CCC_COUNT=+1"_s});
    ASSERT_EQ(signed_.result.outcome, ReadOutcome::Restored);
    EXPECT_EQ(signed_.document.kind, 1);
    EXPECT_EQ(signed_.document.mode, -1);
    EXPECT_EQ(signed_.document.rowCount(u"SERIAL_DATA"_s), 0);
    EXPECT_EQ(signed_.document.rowCount(u"CCC_CODE"_s), 1);

    // The largest count allowed still reads, with empty rows past the stored ones.
    const Parsed most =
        read(head + QStringList{u"[SERIAL_DATA]"_s, u"SERIAL_COUNT=100000"_s, u"SERIAL_S1=A"_s});
    ASSERT_EQ(most.result.outcome, ReadOutcome::Restored);
    EXPECT_EQ(most.document.rowCount(u"SERIAL_DATA"_s), 100000);
    EXPECT_EQ(most.document.rows(u"SERIAL_DATA"_s).last(), QStringList{QString()});
}

// Checks only that parsing comes to an end and gives a defined outcome, whatever the bytes are.
TEST(ApplicationFileReader, SurvivesBytesThatAreNoApplicationFile) {
    QByteArray binary;
    // Since 131 is odd, the sequence 7, 138, 13 and so on runs through all 256 byte values before
    // it repeats, sixteen times in 4096 bytes.
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 131 + 7) & 0xFF);
    // Among them are a Big5 lead byte with nothing after it, which must not be read past the end,
    // and a value of 4 MiB, which must not be too much.
    const QByteArray inputs[] = {
        binary,
        QByteArray("[VERSION]\r\nVer=1.0\r\n[APPLY_KIND\r\nKIND=1\r\n"), // a section line with no end
        QByteArray(
            "[VERSION]\nVer=1.0\n[APPLY_KIND]\nKIND=1\n[FACTORY_DATA]\nFACTORY_COUNT=3\nFACTORY_N1=\xA5"),
        QByteArray("[VERSION]\r\nVer=1.0\r\n[APPLY_DATA]\r\nNAMECHINESE=") + QByteArray(4 << 20, '\xA4'),
        QByteArray("\xFF\xFE[\x00V\x00"),
    };
    for (const QByteArray& bytes : inputs) {
        for (const bool voluntary : {false, true}) {
            const Parsed p = ApplicationFile::parse(IniFile::fromBytes(bytes), voluntary);
            // Which outcome it is does not matter here.
            EXPECT_TRUE(p.result.outcome == ReadOutcome::WrongVersion ||
                        p.result.outcome == ReadOutcome::Failed || p.result.outcome == ReadOutcome::Restored);
        }
    }
}
