/*
 * Builds an application file in memory: the bytes as they would lie on disk and, beside them, the
 * list of section and key pairs they contain. Both grow through the same calls on a small writer,
 * so a benchmark can ask a reader for each key the bytes hold. The writer remembers the current
 * section, so a section must be opened before its keys. The result depends only on the row count
 * and the text kind.
 */
#include "ApplicationFileGenerator.h"

#include "base/Big5.h"

namespace Bench {
namespace {

// Holds only a reference to the file it fills, so that file must outlive it. Nothing is escaped or
// checked for duplicates.
class Writer {
public:
    explicit Writer(GeneratedFile& file) : m_file(file) {}

    void section(const char* name) {
        m_section = QString::fromLatin1(name);
        m_file.bytes += '[';
        m_file.bytes += name;
        m_file.bytes += "]\r\n";
    }

    // The pair is recorded under the section opened last, which keeps NAMEOFCONTACT in APPLY_DATA
    // apart from NAMEOFCONTACT in CASECHANGE.
    void key(const QString& key, const QString& value) {
        m_file.keys.append({m_section, key});
        m_file.bytes += key.toLatin1();
        m_file.bytes += '=';
        m_file.bytes += Big5::encode(value);
        m_file.bytes += "\r\n";
    }

    // The parameter hides the method of the same name, hence this->.
    void key(const char* key, const QString& value) { this->key(QString::fromLatin1(key), value); }

    // Row i of a list column: the stem followed by i.
    void cell(const char* stem, int row, const QString& value) {
        key(QString::fromLatin1(stem) + QString::number(row), value);
    }

private:
    GeneratedFile& m_file;
    QString m_section;
};

} // namespace

// Writes 36 single keys, the counts among them, and 21 keys per row: 10,000 rows give 210,036.
// With zero rows the counts are 0 and the lists have no row keys.
GeneratedFile generateApplicationFile(int rows, Text text) {
    const bool big5 = text == Text::Big5;
    auto words = [big5](const char* ascii, const char* chinese, int row) {
        return (big5 ? QString::fromUtf8(chinese) : QString::fromLatin1(ascii)) + QString::number(row);
    };
    const QString count = QString::number(rows);

    GeneratedFile file;
    // The cast comes before the multiplication because an int product would overflow beyond about
    // 3.5 million rows. The size is an estimate; longer content still fits by growing.
    file.bytes.reserve(qsizetype(rows) * 600 + 4096);
    Writer w(file);

    w.section("VERSION");
    w.key("Ver", QStringLiteral("1.0"));
    w.section("APPLY_KIND");
    w.key("KIND", QStringLiteral("1"));
    w.key("FACTURE_CODE", QStringLiteral("A12345678"));
    // An empty value still gets its line and its entry in keys.
    w.key("APPLY_NO", QString());
    w.section("APPLY_DATA");
    // In Big5 the second byte of 許, 功 and 蓋 is 0x5C, the ASCII backslash, so a reader that handled
    // escapes before decoding would garble this name.
    w.key("NAMECHINESE", words("Applicant Company Ltd ", "台灣許功蓋股份有限公司", 1));
    w.key("ADDRESSCHINESE", words("No 1 Chung Hsiao E Rd Taipei ", "台北市中正區忠孝東路一段", 1));
    w.key("COMPANYID", QStringLiteral("12345678"));
    w.key("NAMEOFMANAGER", words("Manager ", "王大明", 1));
    w.key("NAMEOFCONTACT", words("Contact ", "陳小華", 1));
    w.key("TELOFCONTACT", QStringLiteral("02-23431700"));
    w.key("FAXOFCONTACT", QStringLiteral("02-23431701"));
    w.key("EMAIL", QStringLiteral("contact@example.com.tw"));
    w.key("ContEMAIL", QStringLiteral("second@example.com.tw"));
    w.key("NAMEENGLISH", QStringLiteral("Applicant Company Ltd"));

    w.section("FACTORY_DATA");
    w.key("FACTORY_COUNT", count);
    for (int i = 1; i <= rows; ++i) {
        w.cell("FACTORY_U", i, QStringLiteral("%1").arg(10000000 + i));
        w.cell("FACTORY_N", i, words("Premises ", "生產廠場第", i));
        w.cell("FACTORY_A", i, words("Industrial Park Rd Taoyuan ", "桃園市龜山區工業園區路", i));
        w.cell("FACTORY_R", i, QStringLiteral("QMS-%1").arg(i));
        w.cell("FACTORY_E", i, QStringLiteral("Premises %1").arg(i));
        w.cell("FACTORY_P", i, QStringLiteral("No %1 Industrial Park Rd Taoyuan").arg(i));
        w.cell("FACTORY_O", i, QStringLiteral("TW01"));
        w.cell("FACTORY_C", i, QStringLiteral("1131231"));
        w.cell("FACTORY_D", i, QStringLiteral("TW"));
    }
    w.section("PRODUCET_DATA");
    w.key("CNAME", words("Product ", "電冰箱", 1));
    w.key("ENAME", QStringLiteral("Refrigerator"));
    w.key("TYPE", QStringLiteral("RF-100"));
    w.key("MODULE", QStringLiteral("2"));
    w.section("CCC_CODE");
    w.key("CCC_COUNT", count);
    // Padding to eight digits keeps the codes equally long: row 1 gives 841800000001.
    for (int i = 1; i <= rows; ++i)
        w.cell("CCC_CODE", i, QStringLiteral("8418%1").arg(i, 8, 10, QLatin1Char('0')));
    w.section("SERIAL_DATA");
    w.key("SERIAL_COUNT", count);
    for (int i = 1; i <= rows; ++i)
        w.cell("SERIAL_S", i, QStringLiteral("RF-%1").arg(i));
    w.section("REPORT_DATA");
    w.key("REPORT_COUNT", count);
    for (int i = 1; i <= rows; ++i) {
        w.cell("REPORT_L", i, words("Testing Laboratory ", "電子檢測實驗室", i));
        w.cell("REPORT_R", i, QStringLiteral("R%1").arg(i, 9, 10, QLatin1Char('0')));
    }
    w.section("CERT_DATA");
    w.key("CERT_COUNT", count);
    for (int i = 1; i <= rows; ++i) {
        w.cell("CERT_T", i, QStringLiteral("A"));
        w.cell("CERT_N", i, QStringLiteral("CI%1").arg(i, 12, 10, QLatin1Char('0')));
        w.cell("CERT_D", i, QStringLiteral("1130101"));
        w.cell("CERT_E", i, QStringLiteral("1161231"));
    }
    // No section is opened first, so TO_ORG belongs to CERT_DATA and follows its rows.
    w.key("TO_ORG",
          words("Accepting Institute ", "經濟部標準檢驗局", 1)); // the new application's last section
    w.section("CASECHANGE");
    w.key("NAMEOFCONTACT", words("Contact ", "林先生", 1));
    w.key("TELOFCONTACT", QStringLiteral("02-12345678"));
    w.key("FAXOFCONTACT", QStringLiteral("02-12345679"));
    w.section("CASECHANGE_DATA");
    w.key("CASECHANGE_COUNT", count);
    for (int i = 1; i <= rows; ++i) {
        w.cell("CASECHANGE_C", i, QStringLiteral("01"));
        w.cell("CASECHANGE_B", i, words("Before ", "變更前", i));
        w.cell("CASECHANGE_A", i, words("After ", "變更後", i));
    }
    w.section("APPROVE_CASE");
    // The line break is spelled as a tag because a real one would end the key's line.
    w.key("APPRVRSP", words("Filing reason line one<br>line two ", "核備理由第一行<br>第二行", 1));
    w.key("CONTACT", words("Contact ", "張小姐", 1));
    w.key("CONTACTTEL", QStringLiteral("02-87654321"));
    w.key("CONTACTFAX", QStringLiteral("02-87654322"));
    w.section("TRANS_DATA_M");
    w.key("APPLYNO", QStringLiteral("CI000000000001"));
    w.key("COMPANYUID", QStringLiteral("87654321"));
    w.key("NAMECHINESE", words("Surviving Company ", "存續公司", 1));
    w.section("TRANS_DATA_D");
    w.key("TRANS_COUNT", count);
    // Row i carries the same number as CERT_N in row i; row 1 also equals APPLYNO.
    for (int i = 1; i <= rows; ++i)
        w.cell("TRANS_N", i, QStringLiteral("CI%1").arg(i, 12, 10, QLatin1Char('0')));
    return file;
}

} // namespace Bench
