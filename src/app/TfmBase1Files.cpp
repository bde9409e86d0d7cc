// The application file and the applicant profile: the save and read commands, the writer and the
// reader on the window, and the profile that remembers each applicant by business number.

#include "app/TfmBase1.h"

#include "apply/ProgramVariant.h"
#include "apply/RecordTables.h"
#include "window/Application.h"
#include "base/FileDialogProvider.h"
#include "base/Platform.h"
#include "controls/LineEdit.h"
#include "controls/MaskedEdit.h"
#include "controls/MemoEdit.h"
#include "controls/RadioGroup.h"
#include "controls/StringGrid.h"
#include "controls/THCodeBox.h"
#include "files/ApplicationFile.h"
#include "files/IniFile.h"
#include "files/ProfileFile.h"

#include <vector>

namespace {

using namespace Qt::Literals::StringLiterals;

QString defaultExtension() {
    return Program::isVoluntary() ? u".WDX"_s : u".KVR"_s;
}

FileDialogRequest dialogRequest(FileDialogRequest::Mode mode) {
    FileDialogRequest request;
    request.mode = mode;
    request.directory = Platform::dataDirectory();
    // The voluntary filter ends in ';' as it always has; the dialog drops the empty pattern.
    request.filter = Program::isVoluntary() ? u"WDX Files [*.wdx]|*.wdx|All Files [*.*]|*.*;"_s
                                            : u"KVR Files [*.kvr]|*.kvr|All Files [*.*]|*.*"_s;
    request.defaultExtension = defaultExtension();
    if (mode == FileDialogRequest::Mode::Save) {
        request.fileName = u"TWRPT000"_s;
        request.confirmOverwrite = true;
    }
    return request;
}

// Puts what the reader finds into the window's controls, through the same setters typing goes
// through, so that every change reaction runs as it would for the user.
class WindowTarget final : public ApplicationFile::RestoreTarget {
public:
    explicit WindowTarget(TfmBase1& window) : w(window) {}

    void begin() override { w.ClearScreen(); }

    void setCertificateNumber(const QString& applyNo) override {
        w.MaskEdit2->setText(applyNo);
        requireWhole(u"APPLY_KIND.APPLY_NO"_s, applyNo, w.MaskEdit2->Text());
    }

    void setApplicantCode(const QString& code) override {
        w.MaskEdit1->setText(code);
        requireWhole(u"APPLY_KIND.FACTURE_CODE"_s, code, w.MaskEdit1->Text());
        // A file without a certificate number leaves the field as clearing does: the prefix alone.
        if (ApplicationFile::trimmed(w.MaskEdit2->Text()).isEmpty()) {
            w.MaskEdit2->setMaxLength(Program::certificateMaxLength());
            w.MaskEdit2->setText(Program::certificatePlaceholder());
        }
    }

    int setKind(int kind) override {
        w.setApplyKind(kind);
        w.radBtn();
        return w.ApplyKind();
    }

    bool isShown(Record::Tab tab) override { return w.isTabShown(w.control(Record::tabSheetName(tab))); }

    void setField(const Record::FieldDef& field, const QString& value) override {
        QWidget* c = w.control(field.control);
        QString held = value;
        if (auto* masked = qobject_cast<MaskedEdit*>(c)) {
            masked->setText(value);
            held = masked->Text();
        } else if (auto* edit = qobject_cast<LineEdit*>(c)) {
            edit->setText(value);
            held = edit->text();
        } else if (auto* memo = qobject_cast<MemoEdit*>(c)) {
            memo->setText(value);
            held = memo->Text();
        }
        requireWhole(QString(field.section) + u'.' + QString(field.key), value, held);
    }

    void setMode(int module) override {
        // No mode for 0; a number past the last mode takes the last one, as the group always did.
        const int modes = w.RadioGroup2->count();
        w.RadioGroup2->setItemIndex(module <= 0 ? -1 : std::min(module, modes) - 1);
        w.RadioGroup2Click(nullptr);
    }

    void beginList(const Record::ListDef& list) override {
        m_grid = w.grid(list.grid);
        m_boxes.assign(list.columns.size() + 1, nullptr);
        for (std::size_t c = 0; c < list.columns.size(); ++c)
            if (list.columns[c].form == Record::CellForm::Code)
                m_boxes[c + 1] = qobject_cast<THCodeBox*>(w.control(list.columns[c].entry));
        w.ClearGrid(m_grid);
    }

    void appendRow(const Record::ListDef&, int row) override { m_grid->setRowCount(row + 2); }

    void setCell(const Record::ListDef& list, int row, int column,
                 const ApplicationFile::CellValue& value) override {
        QString cell = value.shown;
        switch (list.columns[column - 1].form) {
        case Record::CellForm::Code:
            // The code goes into the entry area's box, which runs its change reactions; the cell
            // takes the code as the box holds it.
            if (THCodeBox* box = m_boxes[column]) w.returnComBoxValue(box, value.stored, cell, 1);
            break;
        case Record::CellForm::Date:
        case Record::CellForm::PremisesDate:
            // A date the calendar refuses shows the calendar's error box; the read goes on.
            if (!value.dateError.isEmpty()) cell = w.RocDateNormalize(value.stored);
            break;
        default:
            break;
        }
        m_grid->setCells(column, row, cell);
    }

    void endList(const Record::ListDef& list, int count) override {
        m_grid->setCells(0, 0, QString::number(count));
        if (list.section == "FACTORY_DATA"_L1) {
            w.HCodeBox2->setItemIndex(-1);
            w.HCodeBox3->setItemIndex(-1);
        } else if (list.section == "CASECHANGE_DATA"_L1) {
            w.HCodeBox4->setItemIndex(-1);
            w.Edit19->clear();
            w.Edit20->clear();
        }
        m_grid = nullptr;
    }

    void setToOrg(const QString& institution) override {
        // A name that is none of the institutions leaves the field empty.
        w.HiComboBox1->setEditText(institution);
        w.selHiComboBox(w.HiComboBox1, institution);
    }

private:
    // A value the control does not hold whole would be saved back cut; the read stops instead.
    // A control may pad the value with blanks or force its letters' case; neither loses anything.
    static void requireWhole(const QString& field, const QString& value, const QString& held) {
        const QString kept = ApplicationFile::trimmed(held);
        if (kept.compare(value, Qt::CaseInsensitive) == 0) return;
        throw ApplicationFile::ReadError(ApplicationFile::notHeldText(field, value.size(), kept.size()));
    }

    TfmBase1& w;
    StringGrid* m_grid = nullptr;
    std::vector<THCodeBox*> m_boxes; // by grid column; the code box a Code column sets
};

} // namespace

void TfmBase1::SaveCommand() {
    try {
        if (!checkData()) return;
        const FileDialogRequest request = dialogRequest(FileDialogRequest::Mode::Save);
        QString fileName = FileDialogProvider::current().getFileName(this, request);
        if (fileName.isEmpty()) return;
        // "A.KVR.OLD" keeps its name; only a name without the extension anywhere gets it.
        if (!fileName.toUpper().contains(request.defaultExtension)) fileName += request.defaultExtension;
        WriteRptIni();
        WriteToFile(fileName);
    } catch (...) {
        Application::handleException(std::current_exception());
    }
}

void TfmBase1::ReadCommand() {
    ShowMsg(QString());
    const QString fileName =
        FileDialogProvider::current().getFileName(this, dialogRequest(FileDialogRequest::Mode::Open));
    if (fileName.isEmpty()) return;
    ReadFromFile(fileName);
}

void TfmBase1::WriteToFile(const QString& path) {
    if (path.isEmpty()) return;
    try {
        IniFile ini(path);
        // The sections of other kinds stay in the file; one that cannot be read is not replaced
        // by a file without them.
        if (!ini.errorString().isEmpty()) throw ApplicationFile::WriteError(path);
        ApplicationFile::write(ini, snapshot(), [this](Record::Tab tab) {
            return isTabShown(control(Record::tabSheetName(tab)));
        });
        // The premises codes were looked up through the entry area's boxes once; they end empty.
        if (isTabShown(TabSheet2)) {
            HCodeBox2->setItemIndex(-1);
            HCodeBox3->setItemIndex(-1);
        }
        // The whole file or nothing: a failed flush leaves the file as it was.
        if (!ini.flush()) throw ApplicationFile::WriteError(path);
    } catch (...) {
        Application::handleException(std::current_exception());
        return;
    }
    emit applicationSaved(path);
    InfoMsg(u"儲存完畢!"_s);
}

void TfmBase1::ReadFromFile(const QString& path) {
    if (path.isEmpty()) return;
    // Only a regular file within the size limit is read, and a missing one is no wrong version:
    // the user is told which file and why before anything on the window changes.
    const IniFile ini(path);
    if (ini.failure() != FileReader::Failure::None) {
        ErrorMsg(ini.failureMessage());
        return;
    }
    WindowTarget target(*this);
    const ApplicationFile::ReadResult result = ApplicationFile::restore(ini, Program::isVoluntary(), target);
    switch (result.outcome) {
    case ApplicationFile::ReadOutcome::WrongVersion:
        ErrorMsg(u"無法讀取!資料版本不符."_s);
        break;
    case ApplicationFile::ReadOutcome::Failed:
        ShowMsg(u"讀取失敗!"_s + result.failureText);
        break;
    case ApplicationFile::ReadOutcome::Restored:
        ShowMsg(u"讀取完畢!"_s);
        break;
    }
}

void TfmBase1::WriteRptIni() {
    if (!isTabShown(TabSheet14)) return;
    const ProfileFile::Applicant applicant{Edit1->text(), Edit2->text(), Edit3->text(), Edit41->text(),
                                           Edit4->text(), Edit5->text(), Edit6->text(), Edit7->text()};
    const QString fileName = GetIniPath();
    if (!ProfileFile::storeInFile(fileName, applicant, Edit41->text()))
        throw ApplicationFile::WriteError(fileName);
}

void TfmBase1::ReadRptIni() {
    if (!profileLookup) return;
    try {
        const std::optional<ProfileFile::Applicant> a =
            ProfileFile::lookUpInFile(GetIniPath(), Edit41->text());
        if (!a) return;
        Edit1->setText(a->company);
        Edit2->setText(a->address);
        Edit3->setText(a->name);
        Edit41->setText(a->regno);
        Edit4->setText(a->officer);
        Edit5->setText(a->tel);
        Edit6->setText(a->fax);
        Edit7->setText(a->email);
    } catch (...) {
        // A damaged profile, or one that cannot be opened, says so and fills in nothing; a file
        // being read goes on without it.
        Application::handleException(std::current_exception());
    }
}
