#pragma once
// What the save and read tests share: file dialogs answered from a queue, a complete application
// of any kind filled in by program, and the parts of a snapshot a file carries.

#include "app/TfmBase1.h"
#include "apply/RecordTables.h"
#include "base/Big5.h"
#include "base/FileDialogProvider.h"
#include "controls/LineEdit.h"
#include "controls/MaskedEdit.h"
#include "controls/MemoEdit.h"
#include "controls/RadioGroup.h"
#include "controls/StringGrid.h"
#include "files/ApplicationFile.h"

#include <QFile>
#include <QQueue>
#include <QTemporaryDir>
#include <memory>

// Stands in for the open and save dialogs: notes each request and answers with the next queued
// file name (empty: the user cancelled).
class ScriptedFileDialogs final : public FileDialogProvider {
public:
    QString getFileName(QWidget*, const FileDialogRequest& request) override {
        requests.append(request);
        return answers.isEmpty() ? QString() : answers.dequeue();
    }
    QQueue<QString> answers;
    QList<FileDialogRequest> requests;
};

class ScopedFileDialogs {
public:
    ScopedFileDialogs() {
        auto dialogs = std::make_unique<ScriptedFileDialogs>();
        m_dialogs = dialogs.get();
        m_previous = FileDialogProvider::install(std::move(dialogs));
    }
    ~ScopedFileDialogs() { FileDialogProvider::install(std::move(m_previous)); }
    ScopedFileDialogs(const ScopedFileDialogs&) = delete;
    ScopedFileDialogs& operator=(const ScopedFileDialogs&) = delete;

    ScriptedFileDialogs* operator->() const { return m_dialogs; }

private:
    ScriptedFileDialogs* m_dialogs;
    std::unique_ptr<FileDialogProvider> m_previous;
};

// Points the Windows directory, where the applicant profile lives, at a folder of the test's own
// (or at `path`) for the life of the object, so that no profile entry leaks into other tests.
class ScopedWindowsDirectory {
public:
    explicit ScopedWindowsDirectory(const QString& path = {}) : m_previous(qgetenv("QORN_WINDOWS_DIR")) {
        m_path = path.isEmpty() ? m_dir.path() : path;
        qputenv("QORN_WINDOWS_DIR", m_path.toUtf8());
    }
    ~ScopedWindowsDirectory() { qputenv("QORN_WINDOWS_DIR", m_previous); }
    ScopedWindowsDirectory(const ScopedWindowsDirectory&) = delete;
    ScopedWindowsDirectory& operator=(const ScopedWindowsDirectory&) = delete;

    QString path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    QByteArray m_previous;
};

namespace SaveRead {

using namespace Qt::Literals::StringLiterals;

// A file as the program writes them: Big5, CR LF.
inline bool writeFile(const QString& path, const QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = Big5::encode(lines.join(u"\r\n"_s) + u"\r\n"_s);
    return file.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void setText(TfmBase1& w, const char* control, const QString& text) {
    QWidget* c = w.control(QLatin1StringView(control));
    if (auto* m = qobject_cast<MaskedEdit*>(c))
        m->setText(text);
    else if (auto* memo = qobject_cast<MemoEdit*>(c))
        memo->setText(text);
    else if (auto* e = qobject_cast<LineEdit*>(c))
        e->setText(text);
}

// Rows straight into a list's grid, with the count in the header cell.
inline void setRows(TfmBase1& w, const char* section, const QList<QStringList>& rows) {
    const Record::ListDef* list = Record::findList(QLatin1StringView(section));
    StringGrid* grid = w.grid(list->grid);
    grid->setRowCount(static_cast<int>(rows.size()) + 2);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid->setCells(c + 1, r + 1, rows[r][c]);
    grid->setCells(0, 0, QString::number(rows.size()));
}

// A complete application of the kind, one that passes the whole-application check, with a
// different text in every field. Dates and commodity codes are in the form a read gives them.
inline void fillApplication(TfmBase1& w, int kind, bool voluntary) {
    w.setApplyKind(kind);
    w.radBtn();
    w.RadioGroup2->setItemIndex(1);
    w.RadioGroup2Click(nullptr);
    if (kind == 1) setText(w, "MaskEdit1", u"1ABCD"_s);
    if (kind != 1 && kind != 5) setText(w, "MaskEdit2", voluntary ? u"V123456789012"_s : u"CI12345678901"_s);
    if (!voluntary) w.HiComboBox1->setCurrentIndex(2);

    setText(w, "Edit41", u"22099131"_s);
    setText(w, "Edit1", u"台灣許功蓋股份有限公司"_s);
    setText(w, "Edit2", u"台北市中正區忠孝東路一段1號"_s);
    setText(w, "Edit3", u"王大明"_s);
    setText(w, "Edit4", u"陳小華"_s);
    setText(w, "Edit5", u"02-23431700"_s);
    setText(w, "Edit6", u"02-23431701"_s);
    setText(w, "Edit7", u"boss@example.tw"_s);
    setText(w, "Edit_c_email", u"contact@example.tw"_s);
    setText(w, "Edit_companyeng", u"Hsu Kung Kai Ltd"_s);

    if (kind != 5) {
        setRows(w, "FACTORY_DATA",
                {{u"22099131"_s, u"TW"_s, u"一廠"_s, u"桃園市龜山區"_s, u"TW-SGS"_s, u"Q-1"_s, u"199/12/31"_s,
                  u"Plant 1"_s, u"Road 1"_s},
                 {u"04595257"_s, u"JP"_s, u"二廠"_s, u"大阪"_s, QString(), QString(), QString(), u"Plant 2"_s,
                  u"Road 2"_s}});
        setText(w, "Edit11", u"電冰箱"_s);
        setText(w, "EDIT12", u"Refrigerator"_s);
        setText(w, "Edit13", u"RF-100"_s);
        if (voluntary)
            setRows(w, "PROD_KIND", {{u"1.交流馬達電容器"_s}, {u"3.冷媒壓縮機"_s}});
        else
            setRows(w, "CCC_CODE", {{u"8418.10.00.10.0-1"_s}, {u"8504.40.00.00.1-0"_s}});
        setRows(w, "SERIAL_DATA", {{u"RF-101"_s}, {u"RF-102"_s}});
        setRows(w, "REPORT_DATA", {{u"SL2-IN-E-0001"_s, u"R-0001"_s}});
        setRows(w, "CERT_DATA", {{u"1"_s, u"CI000000000001"_s, u"110/01/01"_s, u"113/12/31"_s}});
    }
    if (kind == 6) {
        setText(w, "Edit31", u"林先生"_s);
        setText(w, "Edit39", u"02-1111"_s);
        setText(w, "Edit40", u"02-2222"_s);
        setRows(w, "CASECHANGE_DATA",
                {{u"01"_s, u"舊名"_s, u"新名"_s}, {u"16"_s, u"增列系列型號"_s, u"RF-103"_s}});
    }
    if (kind == 7) {
        setText(w, "Memo1", u"工廠遷移\r\n第二行"_s);
        setText(w, "Edit21", u"張先生"_s);
        setText(w, "Edit22", u"02-3333"_s);
        setText(w, "Edit30", u"02-4444"_s);
    }
    if (kind == 4) {
        setText(w, "Edit43", u"04595257"_s);
        setText(w, "Edit23", u"被授權公司"_s);
        setText(w, "Edit24", u"新竹市"_s);
        setText(w, "Edit25", u"李四"_s);
        setText(w, "Edit26", u"03-5555"_s);
        setText(w, "Edit27", u"03-6666"_s);
        setText(w, "Edit28", u"趙六"_s);
        setText(w, "Edit29", u"licensee@example.tw"_s);
        setText(w, "MaskEdit8", u"1150131"_s);
        setText(w, "Edit45", u"電冰箱"_s);
    }
    if (kind == 5) {
        setText(w, "MaskEdit10", u"AB123"_s);
        setText(w, "Edit44", u"04595257"_s);
        setText(w, "Edit32", u"存續公司"_s);
        setText(w, "Edit33", u"台中市"_s);
        setText(w, "Edit34", u"周七"_s);
        setText(w, "Edit35", u"04-7777"_s);
        setText(w, "Edit36", u"04-8888"_s);
        setText(w, "Edit37", u"吳八"_s);
        setText(w, "Edit38", u"survivor@example.tw"_s);
        setRows(w, "TRANS_DATA_D",
                {{voluntary ? u"V123456789012"_s : u"CI12345678901"_s},
                 {voluntary ? u"V123456789013"_s : u"CI12345678902"_s}});
    }
}

// What of a snapshot the file of its kind carries: the fields and lists of the sections shown,
// the kind, the mode with the product group, the institution in the commodity variant.
inline std::string carried(const ApplyDocument& doc) {
    QStringList out{u"kind=%1"_s.arg(doc.kind)};
    const auto shown = [&](Record::Tab tab) { return ApplicationFile::shownForKind(tab, doc.kind); };
    for (const Record::SectionDef& section : Record::sections()) {
        if (!Record::inVariant(section.variant, doc.voluntary) || !shown(section.shownBy)) continue;
        const QString name(section.name);
        if (section.isList) {
            const QList<QStringList> rows = doc.rows(name);
            out << u"%1 rows=%2"_s.arg(name).arg(rows.size());
            for (const QStringList& row : rows)
                out << name + u": "_s + row.join(u" | "_s);
            continue;
        }
        for (const Record::FieldDef& field : Record::fieldsOf(section.name)) {
            // The applicant code and the certificate number belong to some kinds only.
            if (field.key == "FACTURE_CODE"_L1 && doc.kind != 1) continue;
            if (field.key == "APPLY_NO"_L1 && (doc.kind == 1 || doc.kind == 5)) continue;
            out << name + u'.' + QString(field.key) + u'=' + doc.field(name, QString(field.key));
        }
    }
    if (!doc.voluntary) out << u"TO_ORG="_s + doc.toOrg;
    return out.join(u'\n').toStdString();
}

} // namespace SaveRead
