#pragma once
// A code table: named classifications, each an ordered list of code/name rows. Code boxes draw
// their lists from one the first time they need them; a descendant fills classifications on demand
// by overriding LoadClassify.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

// One row of a classification. The data value is the caller's own.
struct TCodeData {
    QString Code;
    QString Name;
    QVariant Data;

    void Assign(const TCodeData& other) { *this = other; }
};

// One classification: its name, how codes are matched in it, and its rows in order.
class TCodeItem {
public:
    explicit TCodeItem(const QString& name) : m_name(name) {}

    const QString& Name() const { return m_name; }

    // True: codes are compared exactly, letter case included; false: without regard to case.
    bool ExactMatch = true;
    QList<TCodeData> Rows;

    TCodeData& Add(const QString& code, const QString& name, const QVariant& data = {});
    int Count() const { return int(Rows.size()); }
    void Clear() { Rows.clear(); }

    // Row of the first code that matches under ExactMatch; -1 when none.
    int IndexOfCode(const QString& code) const;
    // Row of the first name that equals `name` exactly; -1 when none.
    int IndexOfName(const QString& name) const;

private:
    QString m_name;
};

class THCustomCode : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool CaseInSensitive READ CaseInSensitive WRITE setCaseInSensitive)

public:
    explicit THCustomCode(QObject* parent = nullptr);

    // Copied into every classification created afterwards as its ExactMatch flag; those that exist
    // keep theirs.
    bool CaseInSensitive() const { return m_caseInSensitive; }
    void setCaseInSensitive(bool value) { m_caseInSensitive = value; }

    int ClassifyCount() const { return int(m_items.size()); }
    TCodeItem* Classify(int index) const;
    // Index of the classification with that name, letter case disregarded; -1 when none.
    int IndexOfClassify(const QString& name) const;
    TCodeItem* FindClassify(const QString& name) const;

    // The classification of that name, created empty (at the end) when missing; LoadClassify runs
    // for it either way, and ClassifyExisted() tells the hook which case it is in.
    TCodeItem* OpenClassify(const QString& name);
    // Whether the classification of the last OpenClassify was there before it.
    bool ClassifyExisted() const { return m_classifyExisted; }

    // Fill `list` with the codes (names) of an existing classification; a missing one leaves the
    // list as it was.
    void GetCodes(const QString& name, QStringList& list) const;
    void GetNames(const QString& name, QStringList& list) const;
    // Opens the classification when missing, then fills both lists.
    void GetCodeLists(const QString& name, QStringList& codes, QStringList& names);

    QString CodeToName(const QString& name, const QString& code);
    QString NameToCode(const QString& name, const QString& rowName);
    bool CodeExists(const QString& name, const QString& code);

protected:
    // Fills the rows of a classification; the library's own table holds only what callers add.
    virtual void LoadClassify(TCodeItem* item);

private:
    TCodeItem* ensureClassify(const QString& name);

    std::vector<std::unique_ptr<TCodeItem>> m_items;
    bool m_caseInSensitive = true;
    bool m_classifyExisted = false;
};
