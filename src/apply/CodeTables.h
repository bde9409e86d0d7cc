#pragma once
// The fixed tables the application's coded fields draw from: accepting institutions, certificate
// kinds, change items, product categories, quality-management certificate issuers and countries.
// Each is held once, in the order its drop-down lists the entries and in which every lookup
// searches it; the first entry that matches wins.

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <span>

namespace CodeTables {

// One row of a code table: the code the file stores and the name the user sees.
struct CodeEntry {
    QStringView code;
    QStringView name;
};

// Accepting institutions as the combo lists them: index 0 is the blank choice, 1 to 7 the
// institutions. The file stores the name itself; printing uses the index.
std::span<const QStringView> institutions();

// Certificate kinds "1" to "7".
std::span<const CodeEntry> certificateKinds();

// Items of a certificate-data change, in the drop-down's order (not sorted by code).
std::span<const CodeEntry> changeItems();

// Product categories as the picker holds them: the code is the value the file stores, the name the
// display text ("1.交流馬達電容器"). Two display texts share one value.
std::span<const CodeEntry> productCategories();

// Issuers of quality-management certificates; a code starts with its issuer's two-letter country.
std::span<const CodeEntry> issuers();

// Countries, for the premises country and the issuer's country.
std::span<const CodeEntry> countries();

// The table a code box of the main window is filled from, by the box's designer name; empty for a
// name that is no code box.
std::span<const CodeEntry> codeBoxTable(QLatin1StringView boxName);

// The columns of a table, for a code box's Values (codes) and Items (names).
QStringList codes(std::span<const CodeEntry> table);
QStringList names(std::span<const CodeEntry> table);
// The institution combo's items, the blank one first.
QStringList institutionNames();

// Lookups compare whole values with surrounding blanks removed on both sides. An index is -1 and a
// text empty when nothing matches.
int indexOfCode(std::span<const CodeEntry> table, QStringView code);
int indexOfName(std::span<const CodeEntry> table, QStringView name);
QString nameOfCode(std::span<const CodeEntry> table, QStringView code);
QString codeOfName(std::span<const CodeEntry> table, QStringView name);

// Product category display text to the value stored, and back. A value shared by two entries gives
// the first entry's display text.
QString productValueOfDisplay(QStringView display);
QString productDisplayOfValue(QStringView value);

// The institution's index (1 to 7) by its name; the blank entry is never matched, so an empty or
// unknown name gives -1.
int institutionIndex(QStringView name);

// The issuer's country: the first two characters of its code (empty for an empty code).
QString issuerCountry(QStringView issuerCode);

} // namespace CodeTables
