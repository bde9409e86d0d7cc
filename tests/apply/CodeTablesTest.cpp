/*
 * Pins the contents of the fixed code tables and the behaviour of the lookups over them. A table
 * is a span of entries pairing a code with a name; the tests walk it directly or hand it to a
 * lookup together with an input text and expect the other half of the pair back. Product
 * categories build their name from a number, a full stop and the code, and have lookups of their
 * own. Institutions are a plain list of names addressed by position. An entry added, removed or
 * moved in a table has to be matched by the counts, ends and order expected here.
 */
#include "apply/CodeTables.h"

#include "base/Big5.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace CodeTables;
using namespace Qt::Literals::StringLiterals;

namespace {

// A table paired with a label for failure messages. The span only refers to the entries and does
// not own them.
struct NamedTable {
    const char* label;
    std::span<const CodeEntry> table;
};

// The tables that share the entry layout, walked by the uniqueness and code page tests. The
// institutions are missing because they are a list of strings, not entries.
const NamedTable kTables[] = {
    {"certificate kinds", certificateKinds()},
    {"change items", changeItems()},
    {"product categories", productCategories()},
    {"issuers", issuers()},
    {"countries", countries()},
};

} // namespace

TEST(CodeTables, EachTableHasItsEntriesFromFirstToLast) {
    struct Case {
        std::span<const CodeEntry> table;
        std::size_t count;
        QString firstCode, firstName, lastCode, lastName;
    };
    // The count and the last number need not agree: the product categories run from 1 to 29 and
    // then jump to 32, which makes 30 entries.
    const Case cases[] = {
        {certificateKinds(), 7, "1", u"ISO證書"_s, "7", u"MRA證書"_s},
        {changeItems(), 6, "01", u"申請人中文名稱"_s, "19", u"減列生產廠場"_s},
        {productCategories(), 30, u"交流馬達電容器"_s, u"1.交流馬達電容器"_s,
         u"深層海水包裝飲用水(限100%深層海水製成)"_s, u"32.深層海水包裝飲用水(限100%深層海水製成)"_s},
        {issuers(), 56, "KR-KFQ", "Korean Foundation for Quality", "US-NSF",
         "NSF International Strategic Registrations, Ltd."},
        {countries(), 283, "AD", u"安道爾"_s, "XH", u"其他北美國家"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstCode.toStdString());
        // This has to stop the test on a mismatch, because front() and back() on an empty span are
        // undefined.
        ASSERT_EQ(c.table.size(), c.count);
        EXPECT_EQ(c.table.front().code, c.firstCode);
        EXPECT_EQ(c.table.front().name, c.firstName);
        EXPECT_EQ(c.table.back().code, c.lastCode);
        EXPECT_EQ(c.table.back().name, c.lastName);
    }
}

// Position 0 of the list is the blank choice, so the seven real institutions occupy positions 1 to
// 7.
TEST(CodeTables, InstitutionsFollowTheBlankChoiceInOrder) {
    const QStringList names = institutionNames();
    ASSERT_EQ(names.size(), 8);
    EXPECT_EQ(names[0], QString());
    EXPECT_EQ(names[1], u"財團法人台灣電子檢驗中心"_s);
    EXPECT_EQ(names[7], u"財團法人工業技術研究院"_s);
    // Each name must lead back to its own position, except that the blank one gives -1 and not 0:
    // it stands for no institution.
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(institutionIndex(names[i]), i == 0 ? -1 : i) << i;
}

// Code 25 stands before 19, so sorting the table by code would break this test and also the last
// entry expected further up.
TEST(CodeTables, ChangeItemsKeepTheirListOrderNotTheCodeOrder) {
    EXPECT_EQ(codes(changeItems()), QStringList({"01", "03", "16", "17", "25", "19"}));
}

// Splits each display name at its first full stop: the left part must be the number and the rest
// must equal the code exactly. For "32." the stop is at index 2, so left(2) gives the number and
// mid(3) the value.
TEST(CodeTables, ProductCategoryDisplayIsNumberStopAndValue) {
    const std::span<const CodeEntry> table = productCategories();
    QList<int> numbers;
    for (const CodeEntry& e : table) {
        const qsizetype stop = e.name.indexOf(u'.');
        // Zero would mean that no number precedes the stop, and -1 that there is no stop at all;
        // neither leaves anything to split.
        ASSERT_GT(stop, 0) << e.name.toString().toStdString();
        numbers.append(e.name.left(stop).toInt());
        EXPECT_EQ(e.name.mid(stop + 1), e.code);
    }
    // The expected sequence is 1 to 29 followed by 32, so a renumbered, missing or swapped
    // category shows up.
    QList<int> expected;
    for (int n = 1; n <= 29; ++n)
        expected.append(n);
    expected.append(32);
    EXPECT_EQ(numbers, expected);
}

// Code lookups take the first match, so a repeated code would hide the later entry. The one repeat
// allowed is the product value that numbers 27 and 32 have in common; names may not repeat in any
// table.
TEST(CodeTables, CodesAndNamesAreUniqueButForTheSharedDeepSeaWaterValue) {
    for (const NamedTable& t : kTables) {
        SCOPED_TRACE(t.label);
        // The sets are created anew for each table, since the same code may well occur in two
        // different tables.
        QSet<QString> seenCodes, seenNames;
        QStringList repeatedCodes;
        for (const CodeEntry& e : t.table) {
            if (seenCodes.contains(e.code.toString())) repeatedCodes.append(e.code.toString());
            seenCodes.insert(e.code.toString());
            EXPECT_FALSE(seenNames.contains(e.name.toString())) << e.name.toString().toStdString();
            seenNames.insert(e.name.toString());
            EXPECT_FALSE(e.code.isEmpty());
            // Lookups trim their input, so an entry with blanks at its own ends could not be found
            // by its exact text.
            EXPECT_EQ(e.code.trimmed(), e.code);
            EXPECT_EQ(e.name.trimmed(), e.name);
        }
        // The product table is recognised by the address of its entries, because spans have no
        // equality operator. Comparing with a one-element list also fails if the shared value
        // turns up a third time.
        if (t.table.data() == productCategories().data())
            EXPECT_EQ(repeatedCodes, QStringList{u"深層海水包裝飲用水(限100%深層海水製成)"_s});
        else
            EXPECT_TRUE(repeatedCodes.isEmpty()) << repeatedCodes.join(' ').toStdString();
    }
}

// Codes, institution names and category values are written to the file in code page 950, and
// every name is shown and printed: none may hold a character the code page lacks.
TEST(CodeTables, EveryTextFitsCodePage950) {
    for (const NamedTable& t : kTables)
        for (const CodeEntry& e : t.table) {
            EXPECT_TRUE(Big5::canStore(e.code.toString()))
                << t.label << " " << e.code.toString().toStdString();
            EXPECT_TRUE(Big5::canStore(e.name.toString()))
                << t.label << " " << e.name.toString().toStdString();
        }
    for (const QString& name : institutionNames())
        EXPECT_TRUE(Big5::canStore(name)) << name.toStdString();
}

// An issuer code opens with two capital letters and a hyphen, and issuerCountry() takes the
// country from it. The test ties the two tables together: each such country has to exist among the
// countries, with UK as the single exception.
TEST(CodeTables, IssuerCodesStartWithACountryThatOnlyUkLacks) {
    // Only the first character after the hyphen is tested, so a code with an inner blank such as
    // "IT-IMQ SpA" still fits.
    static const QRegularExpression form("^[A-Z]{2}-\\S");
    QStringList withoutCountry;
    for (const CodeEntry& e : issuers()) {
        EXPECT_TRUE(form.match(e.code).hasMatch()) << e.code.toString().toStdString();
        const QString country = issuerCountry(e.code);
        // A negative index means that the country table has no such code.
        if (indexOfCode(countries(), country) < 0) withoutCountry.append(e.code.toString());
    }
    EXPECT_EQ(withoutCountry, QStringList{"UK-BSI"});
    EXPECT_EQ(issuerCountry(u"TW-QORN"), "TW");
    EXPECT_EQ(issuerCountry(u"UK-BSI"), "UK");
    EXPECT_EQ(issuerCountry(u""), QString());
}

// One list of cases drives both directions; Dir selects whether the input is taken as a code or as
// a name. A miss gives an empty string, not an error.
TEST(CodeTables, LookupsTrimBothSidesAndTakeTheFirstMatch) {
    enum class Dir { NameOfCode, CodeOfName };
    struct Case {
        std::span<const CodeEntry> table;
        Dir dir;
        QString input;
        QString expected;
    };
    // Codes are compared as text and not as numbers: "25" is found among the change items, but "1"
    // does not find "01".
    const Case cases[] = {
        {countries(), Dir::NameOfCode, "TW", u"台灣,中華民國"_s},
        {countries(), Dir::NameOfCode, "  TW ", u"台灣,中華民國"_s},
        {countries(), Dir::NameOfCode, "tw", QString()}, // exact letter case
        {countries(), Dir::NameOfCode, "UK", QString()},
        {countries(), Dir::NameOfCode, "MPS", u"塞班島"_s},
        {countries(), Dir::NameOfCode, "US4", u"美國：其他"_s},
        {countries(), Dir::NameOfCode, "T", QString()}, // whole values only
        {countries(), Dir::NameOfCode, "", QString()},
        {countries(), Dir::CodeOfName, u"台灣,中華民國"_s, "TW"},
        {countries(), Dir::CodeOfName, u"馬其頓"_s, "MK"},            // not YU, "馬其頓(舊國別)"
        {countries(), Dir::CodeOfName, u"其 他 中 美 國 家"_s, "XI"}, // inner blanks kept
        {countries(), Dir::CodeOfName, u"其他中美國家"_s, QString()},
        {countries(), Dir::CodeOfName, "", QString()},
        {issuers(), Dir::NameOfCode, "IT-IMQ SpA", "IMQ S.p.A."},
        {issuers(), Dir::NameOfCode, " SG-TUV SUD ", "TUV SUD PSB Pte. Ltd."},
        {issuers(), Dir::NameOfCode, "IT-IMQ", QString()},
        {issuers(), Dir::CodeOfName, "QORN", "TW-QORN"},
        {issuers(), Dir::CodeOfName, " BSI Group Korea ", "KR-BSI"},
        {changeItems(), Dir::NameOfCode, "25", u"刪除系列型號"_s},
        {changeItems(), Dir::NameOfCode, "1", QString()},
        {changeItems(), Dir::CodeOfName, u"減列生產廠場"_s, "19"},
        {certificateKinds(), Dir::NameOfCode, "7", u"MRA證書"_s},
        {certificateKinds(), Dir::CodeOfName, u"正字標記"_s, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        const QString got =
            c.dir == Dir::NameOfCode ? nameOfCode(c.table, c.input) : codeOfName(c.table, c.input);
        EXPECT_EQ(got, c.expected);
    }
}

// Going from display to value and back is not lossless. Numbers 27 and 32 share one value, so a
// choice of 32 comes back as 27.
TEST(CodeTables, ProductCategoryLookupsBetweenDisplayAndValue) {
    const QString deepSea = u"深層海水包裝飲用水(限100%深層海水製成)"_s;
    struct Case {
        bool toValue; // display -> value, else value -> display
        QString input;
        QString expected;
    };
    const Case cases[] = {
        {true, u"1.交流馬達電容器"_s, u"交流馬達電容器"_s},
        {true, u" 29.車輛(零組件) "_s, u"車輛(零組件)"_s},
        {true, "27." + deepSea, deepSea},
        {true, "32." + deepSea, deepSea},
        {true, u"交流馬達電容器"_s, QString()}, // a value is no display text
        {true, "", QString()},
        {false, u"交流馬達電容器"_s, u"1.交流馬達電容器"_s},
        {false, deepSea, "27." + deepSea}, // also after "32." was chosen: the first entry wins
        {false, " " + deepSea + " ", "27." + deepSea},
        {false, u"1.交流馬達電容器"_s, QString()},
        {false, "", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        EXPECT_EQ(c.toValue ? productValueOfDisplay(c.input) : productDisplayOfValue(c.input), c.expected);
    }
}

// The full name is needed after trimming; part of a name gives -1. Input of blanks only also gives
// -1, not the position 0 of the blank choice.
TEST(CodeTables, InstitutionIndexByTrimmedName) {
    EXPECT_EQ(institutionIndex(u" 財團法人台灣大電力研究試驗中心  "), 2);
    EXPECT_EQ(institutionIndex(u"財團法人工業技術研究院"), 7);
    EXPECT_EQ(institutionIndex(u"工業技術研究院"), -1);
    EXPECT_EQ(institutionIndex(u"   "), -1);
}

// Comparing the data addresses proves that a box gets the table itself and not a copy with equal
// contents. Two boxes share the countries, and a control that is no code box gets an empty span.
TEST(CodeTables, CodeBoxesGetTheirTables) {
    EXPECT_EQ(codeBoxTable(QLatin1StringView("HCodeBox1")).data(), certificateKinds().data());
    EXPECT_EQ(codeBoxTable(QLatin1StringView("HCodeBox2")).data(), issuers().data());
    EXPECT_EQ(codeBoxTable(QLatin1StringView("HCodeBox3")).data(), countries().data());
    EXPECT_EQ(codeBoxTable(QLatin1StringView("HCodeBox_Orgcountry")).data(), countries().data());
    EXPECT_EQ(codeBoxTable(QLatin1StringView("HCodeBox4")).data(), changeItems().data());
    EXPECT_EQ(codeBoxTable(QLatin1StringView("HCodeBox5")).data(), productCategories().data());
    EXPECT_TRUE(codeBoxTable(QLatin1StringView("Edit8")).empty());

    // names() and codes() must keep the same order, so that a position in one list can be used in
    // the other.
    const QStringList countryNames = names(countries());
    ASSERT_EQ(countryNames.size(), 283);
    EXPECT_EQ(countryNames.indexOf(u"台灣,中華民國"_s), codes(countries()).indexOf("TW"));
}
