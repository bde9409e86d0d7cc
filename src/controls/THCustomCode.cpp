/*
 * Keeps named lists of code/name rows and translates between the two columns. A lookup goes
 * through ensureClassify, which opens a missing list and has LoadClassify fill it, then scans its
 * rows in order, so the first of several duplicates wins. Later lookups reuse the rows already
 * held.
 */
#include "controls/THCustomCode.h"

// The returned reference points into Rows, so use it before the next Add, which may move the rows.
TCodeData& TCodeItem::Add(const QString& code, const QString& name, const QVariant& data) {
    Rows.append(TCodeData{code, name, data});
    return Rows.last();
}

int TCodeItem::IndexOfCode(const QString& code) const {
    const Qt::CaseSensitivity cs = ExactMatch ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int i = 0; i < Rows.size(); ++i)
        if (Rows.at(i).Code.compare(code, cs) == 0) return i;
    return -1;
}

// Unlike codes, names are compared case-sensitively whatever ExactMatch says.
int TCodeItem::IndexOfName(const QString& name) const {
    for (int i = 0; i < Rows.size(); ++i)
        if (Rows.at(i).Name == name) return i;
    return -1;
}

THCustomCode::THCustomCode(QObject* parent) : QObject(parent) {}

TCodeItem* THCustomCode::Classify(int index) const {
    if (index < 0 || index >= ClassifyCount()) return nullptr;
    return m_items[size_t(index)].get();
}

int THCustomCode::IndexOfClassify(const QString& name) const {
    for (int i = 0; i < ClassifyCount(); ++i)
        if (m_items[size_t(i)]->Name().compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

TCodeItem* THCustomCode::FindClassify(const QString& name) const {
    // An unknown name gives index -1, which Classify's range check turns into nullptr.
    return Classify(IndexOfClassify(name));
}

// Runs LoadClassify even for a list that is already present; ensureClassify avoids that reload.
TCodeItem* THCustomCode::OpenClassify(const QString& name) {
    TCodeItem* item = FindClassify(name);
    m_classifyExisted = item != nullptr;
    if (!item) {
        // Items are held by pointer, so those handed out earlier stay valid when m_items grows.
        m_items.push_back(std::make_unique<TCodeItem>(name));
        item = m_items.back().get();
        item->ExactMatch = m_caseInSensitive;
    }
    LoadClassify(item);
    return item;
}

// The base version adds no rows; an override fills the item.
void THCustomCode::LoadClassify(TCodeItem*) {}

TCodeItem* THCustomCode::ensureClassify(const QString& name) {
    if (TCodeItem* item = FindClassify(name)) return item;
    return OpenClassify(name);
}

void THCustomCode::GetCodes(const QString& name, QStringList& list) const {
    const TCodeItem* item = FindClassify(name);
    // An unknown list leaves the caller's strings untouched rather than clearing them.
    if (!item) return;
    list.clear();
    for (const TCodeData& row : item->Rows)
        list.append(row.Code);
}

void THCustomCode::GetNames(const QString& name, QStringList& list) const {
    const TCodeItem* item = FindClassify(name);
    if (!item) return;
    list.clear();
    for (const TCodeData& row : item->Rows)
        list.append(row.Name);
}

void THCustomCode::GetCodeLists(const QString& name, QStringList& codes, QStringList& names) {
    // GetCodes and GetNames are const and never load, so the list must be opened first.
    ensureClassify(name);
    GetCodes(name, codes);
    GetNames(name, names);
}

QString THCustomCode::CodeToName(const QString& name, const QString& code) {
    const TCodeItem* item = ensureClassify(name);
    const int row = item->IndexOfCode(code);
    // An empty result means either no such code or a row whose name is empty; CodeExists tells
    // them apart.
    return row < 0 ? QString() : item->Rows.at(row).Name;
}

QString THCustomCode::NameToCode(const QString& name, const QString& rowName) {
    const TCodeItem* item = ensureClassify(name);
    const int row = item->IndexOfName(rowName);
    return row < 0 ? QString() : item->Rows.at(row).Code;
}

bool THCustomCode::CodeExists(const QString& name, const QString& code) {
    return ensureClassify(name)->IndexOfCode(code) >= 0;
}
