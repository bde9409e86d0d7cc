#include "controls/THCustomCode.h"

#include <gtest/gtest.h>

namespace {

// A table that fills the classification "COUNTRY" on demand and counts how often it is asked.
class CountryTable : public THCustomCode {
public:
    int loads = 0;
    QList<bool> existed;

protected:
    void LoadClassify(TCodeItem* item) override {
        ++loads;
        existed.append(ClassifyExisted());
        if (ClassifyExisted() || item->Name().compare("COUNTRY", Qt::CaseInsensitive) != 0) return;
        item->Add("TW", QStringLiteral("台灣,中華民國"));
        item->Add("jp", QStringLiteral("日本"), 81);
        item->Add("JP", QStringLiteral("日本國"));
        item->Add("US", QStringLiteral("美國"));
    }
};

TEST(THCustomCode, MatchesCodesByTheClassificationsExactMatchFlag) {
    struct Case {
        bool caseInSensitive; // the table's flag when the classification is created
        QString code;
        QString name; // CodeToName
        bool exists;  // CodeExists
    };
    const Case cases[] = {
        // ExactMatch true (the default): letter case counts.
        {true, "TW", QStringLiteral("台灣,中華民國"), true},
        {true, "tw", QString(), false},
        {true, "jp", QStringLiteral("日本"), true},
        {true, "JP", QStringLiteral("日本國"), true},
        {true, "Jp", QString(), false},
        // ExactMatch false: any case matches, the first row wins.
        {false, "tw", QStringLiteral("台灣,中華民國"), true},
        {false, "JP", QStringLiteral("日本"), true},
        {false, "Jp", QStringLiteral("日本"), true},
        // Never a partial or trimmed match, and an empty code is no code.
        {true, "T", QString(), false},
        {false, "TW ", QString(), false},
        {false, "", QString(), false},
        {true, "XX", QString(), false},
    };
    for (const Case& c : cases) {
        CountryTable table;
        table.setCaseInSensitive(c.caseInSensitive);
        SCOPED_TRACE(
            QString("CaseInSensitive=%1 code='%2'").arg(c.caseInSensitive).arg(c.code).toStdString());
        EXPECT_EQ(table.CodeToName("country", c.code), c.name);
        EXPECT_EQ(table.CodeExists("COUNTRY", c.code), c.exists);
        EXPECT_EQ(table.Classify(0)->ExactMatch, c.caseInSensitive);
    }
}

TEST(THCustomCode, NameToCodeComparesNamesExactly) {
    CountryTable table;
    table.setCaseInSensitive(false); // affects codes only
    EXPECT_EQ(table.NameToCode("COUNTRY", QStringLiteral("日本")), "jp");
    EXPECT_EQ(table.NameToCode("COUNTRY", QStringLiteral("日本國")), "JP");
    EXPECT_EQ(table.NameToCode("COUNTRY", QStringLiteral(" 日本")), QString());
    EXPECT_EQ(table.NameToCode("COUNTRY", QStringLiteral("美")), QString());
}

TEST(THCustomCode, OpensEachClassificationOnceAndRemembersWhetherItExisted) {
    CountryTable table;
    EXPECT_EQ(table.ClassifyCount(), 0);
    EXPECT_EQ(table.IndexOfClassify("COUNTRY"), -1);

    TCodeItem* country = table.OpenClassify("Country");
    ASSERT_NE(country, nullptr);
    EXPECT_EQ(country->Count(), 4);
    EXPECT_FALSE(table.ClassifyExisted());

    // Lookups on an open classification do not open it again.
    EXPECT_TRUE(table.CodeExists("COUNTRY", "US"));
    EXPECT_EQ(table.CodeToName("country", "US"), QStringLiteral("美國"));
    EXPECT_EQ(table.loads, 1);

    // Opening it by name again finds the same one, letter case disregarded, and still asks the hook.
    EXPECT_EQ(table.OpenClassify("COUNTRY"), country);
    EXPECT_TRUE(table.ClassifyExisted());
    EXPECT_EQ(country->Count(), 4); // the hook saw it existed and added nothing
    EXPECT_EQ(table.loads, 2);
    EXPECT_EQ(table.existed, (QList<bool>{false, true}));

    // A lookup in an unknown classification creates it, empty, at the end.
    EXPECT_FALSE(table.CodeExists("ISSUER", "TW-QORN"));
    EXPECT_EQ(table.ClassifyCount(), 2);
    EXPECT_EQ(table.IndexOfClassify("issuer"), 1);
    EXPECT_EQ(table.Classify(1)->Count(), 0);
}

TEST(THCustomCode, CaseInSensitiveReachesOnlyClassificationsCreatedLater) {
    THCustomCode table;
    EXPECT_TRUE(table.CaseInSensitive());
    TCodeItem* first = table.OpenClassify("A");
    table.setCaseInSensitive(false);
    TCodeItem* second = table.OpenClassify("B");
    EXPECT_TRUE(first->ExactMatch);
    EXPECT_FALSE(second->ExactMatch);
}

TEST(THCustomCode, FillsListsOnlyFromClassificationsThatExist) {
    CountryTable table;
    QStringList codes{"keep"};
    QStringList names{"these"};

    // GetCodes and GetNames never open a classification: the lists stay as they were.
    table.GetCodes("COUNTRY", codes);
    table.GetNames("COUNTRY", names);
    EXPECT_EQ(codes, QStringList{"keep"});
    EXPECT_EQ(names, QStringList{"these"});
    EXPECT_EQ(table.loads, 0);

    // GetCodeLists opens it first, then replaces both lists in row order.
    table.GetCodeLists("COUNTRY", codes, names);
    EXPECT_EQ(codes, (QStringList{"TW", "jp", "JP", "US"}));
    EXPECT_EQ(names, (QStringList{QStringLiteral("台灣,中華民國"), QStringLiteral("日本"),
                                  QStringLiteral("日本國"), QStringLiteral("美國")}));
    EXPECT_EQ(table.loads, 1);
    table.GetCodeLists("COUNTRY", codes, names);
    EXPECT_EQ(table.loads, 1);

    // An existing but empty classification empties the lists.
    table.OpenClassify("EMPTY");
    table.GetCodes("EMPTY", codes);
    EXPECT_TRUE(codes.isEmpty());
}

} // namespace
