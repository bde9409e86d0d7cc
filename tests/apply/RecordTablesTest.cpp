/*
 * Checks that the tables describing the record agree with one another, since they refer to each
 * other by name and a wrong name would only show at run time. Controls are the base: fields and
 * list columns point to them. Sections give the order of the file, and a section is either a list
 * with columns or a group of fields. Reordering or renaming an entry in one table usually means
 * changing another.
 */
#include "apply/RecordTables.h"

#include <QSet>
#include <QString>
#include <gtest/gtest.h>

using namespace Record;

namespace {

TEST(RecordTables, EveryFieldAndColumnNamesAKnownControlOnce) {
    QSet<QString> names;
    for (const auto& c : controls()) {
        EXPECT_FALSE(names.contains(QString(c.name))) << "twice: " << QString(c.name).toStdString();
        names.insert(QString(c.name));
    }
    // Fields and list columns share this one set, so a control may feed a single place in the
    // whole record.
    QSet<QString> used;
    for (const auto& f : fields()) {
        // A field without a control is allowed and has nothing to look up.
        if (f.control.isEmpty()) continue;
        EXPECT_NE(findControl(f.control), nullptr) << QString(f.control).toStdString();
        EXPECT_FALSE(used.contains(QString(f.control))) << QString(f.control).toStdString();
        used.insert(QString(f.control));
    }
    for (const auto& l : lists())
        for (const auto& col : l.columns) {
            EXPECT_NE(findControl(col.entry), nullptr) << QString(col.entry).toStdString();
            EXPECT_FALSE(used.contains(QString(col.entry))) << QString(col.entry).toStdString();
            used.insert(QString(col.entry));
        }
}

// The section order is part of the file format, hence the literal list.
TEST(RecordTables, SectionsAreWrittenInFileOrderAndListsMatchTheirSections) {
    const QStringList expected{"VERSION",     "APPLY_KIND",  "APPLY_DATA",      "FACTORY_DATA", "PRODUCET_DATA",
                               "CCC_CODE",    "PROD_KIND",   "SERIAL_DATA",     "REPORT_DATA",  "CERT_DATA",
                               "CASECHANGE",  "CASECHANGE_DATA", "APPROVE_CASE", "DESIGNED_DATA", "TRANS_DATA_M",
                               "TRANS_DATA_D"};
    QStringList actual;
    for (const auto& s : sections()) {
        actual << QString(s.name);
        EXPECT_EQ(s.isList, findList(s.name) != nullptr) << QString(s.name).toStdString();
        // VERSION is the one plain section that may have no fields in the table.
        if (!s.isList && s.name != QLatin1StringView("VERSION")) {
            EXPECT_FALSE(fieldsOf(s.name).empty()) << QString(s.name).toStdString();
        }
    }
    EXPECT_EQ(actual, expected);
    // Fields of one section stand together, so that fieldsOf() sees all of them.
    std::size_t total = 0;
    // The sum falls short if a section's fields are split into two runs or if a field names an
    // unknown section.
    for (const auto& s : sections()) total += fieldsOf(s.name).size();
    EXPECT_EQ(total, fields().size());
}

// The entries of writeOrder are column numbers counted from 1. As they all lie between 1 and the
// number of columns, that many different values mean that no column is left out.
TEST(RecordTables, WriteOrderIsAPermutationOfTheColumns) {
    for (const auto& l : lists()) {
        QSet<int> seen;
        for (int c : l.writeOrder) {
            EXPECT_GE(c, 1);
            EXPECT_LE(c, static_cast<int>(l.columns.size()));
            seen.insert(c);
        }
        EXPECT_EQ(seen.size(), static_cast<qsizetype>(l.columns.size())) << QString(l.section).toStdString();
    }
    const ListDef* factory = findList(QLatin1StringView("FACTORY_DATA"));
    ASSERT_NE(factory, nullptr);
    QStringList stems;
    // The -1 turns the column number into an index.
    for (int c : factory->writeOrder) stems << QString(factory->columns[c - 1].stem);
    EXPECT_EQ(stems, (QStringList{"FACTORY_U", "FACTORY_N", "FACTORY_A", "FACTORY_R", "FACTORY_E", "FACTORY_P",
                                  "FACTORY_O", "FACTORY_C", "FACTORY_D"}));
}

// The section depends on the kind of application; kinds 1 to 3 share one.
TEST(RecordTables, ToOrgGoesIntoTheSectionWrittenLastForTheKind) {
    struct Case {
        int kind;
        const char* section;
    };
    const Case cases[] = {{1, "CERT_DATA"},      {2, "CERT_DATA"},     {3, "CERT_DATA"},   {4, "DESIGNED_DATA"},
                          {5, "TRANS_DATA_D"},   {6, "CASECHANGE_DATA"}, {7, "APPROVE_CASE"}};
    for (const auto& c : cases) EXPECT_EQ(toOrgSection(c.kind), QLatin1StringView(c.section)) << c.kind;
}

} // namespace
