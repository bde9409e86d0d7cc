#include "KvrTool.h"

#include "FormCommand.h"

#include "app/TfmBase1.h"
#include "apply/ProgramVariant.h"
#include "apply/RecordTables.h"
#include "base/FileDialogProvider.h"
#include "base/MessageProvider.h"
#include "print/PreviewProvider.h"
#include "print/ReportLayout.h"
#include "print/ReportRenderer.h"

#include <QApplication>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <functional>
#include <memory>
#include <optional>

namespace KvrTool {

using namespace Qt::Literals::StringLiterals;

namespace {

enum Status { Ok = 0, Failed = 1, Usage = 2 };

const QString kUsage = u"usage: kvr-tool show FILE [--variant KVR5501|KVR5502]\n"
                       u"       kvr-tool check FILE [--variant KVR5501|KVR5502]\n"
                       u"       kvr-tool resave IN OUT [--variant KVR5501|KVR5502]\n"
                       u"       kvr-tool print FILE --printout application|attachments --pdf OUT\n"
                       u"                      [--variant KVR5501|KVR5502] [--today YYYY-MM-DD]\n"
                       u"       kvr-tool form NAME --pdf OUT [--long]\n"
                       u"       kvr-tool form --list\n"_s;

struct Message {
    QString
        kind; // "error", "information", "confirmation", "warning", "plain", or "message" (the message line)
    QString text;
};

QString kindName(MessageKind kind) {
    switch (kind) {
    case MessageKind::Error:
        return u"error"_s;
    case MessageKind::Information:
        return u"information"_s;
    case MessageKind::Confirmation:
        return u"confirmation"_s;
    case MessageKind::Warning:
        return u"warning"_s;
    case MessageKind::Plain:
        return u"plain"_s;
    }
    return u"plain"_s;
}

// Every box the window shows, answered without a person, together with what the message line
// says at that moment, in the order they came. A box that asks something gets the answer that
// changes nothing ("否", No, Cancel) where it offers one.
class Messages final : public MessageProvider {
public:
    int show(QWidget*, const MessageRequest& request) override {
        list.append({kindName(request.kind), request.text});
        if (!request.customButtons.isEmpty()) return int(request.customButtons.size()) - 1;
        for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok})
            if (request.buttons & answer) return answer;
        return QMessageBox::Ok;
    }
    void beep() override {}

    // Every text the message line takes, in its place among the boxes.
    void follow(TfmBase1* window) {
        QObject::connect(window, &TfmBase::messageShown, window, [this](const QString& text) {
            if (!text.isEmpty()) list.append({u"message"_s, text});
        });
    }

    QList<Message> list;
};

// The open dialog chooses the file given on the command line.
class Chooses final : public FileDialogProvider {
public:
    explicit Chooses(QString fileName) : m_fileName(std::move(fileName)) {}
    QString getFileName(QWidget*, const FileDialogRequest&) override { return m_fileName; }

private:
    QString m_fileName;
};

// Takes the printout a print command builds instead of showing it.
class Captures final : public PreviewProvider {
public:
    QWidget* show(const Report::Printout& built, const QString& builtTitle, QWidget*) override {
        printout = built;
        title = builtTitle;
        return nullptr;
    }
    std::optional<Report::Printout> printout;
    QString title;
};

// Installs a provider for the life of the object.
template <class Provider> class Installed {
public:
    explicit Installed(std::unique_ptr<Provider> provider) : m_provider(provider.get()) {
        m_previous = Provider::install(std::move(provider));
    }
    ~Installed() { Provider::install(std::move(m_previous)); }
    Provider* get() const { return m_provider; }

private:
    Provider* m_provider;
    std::unique_ptr<Provider> m_previous;
};

struct Arguments {
    QString command;
    QStringList files;
    QString variant = u"KVR5501"_s;
    // print only
    QString printout;
    QString pdf;
    QDate today;
};

// An option's value, given as "--name VALUE" or "--name=VALUE"; false when it is missing.
bool optionValue(const QStringList& arguments, qsizetype& i, const QString& name, QString& value) {
    const QString& arg = arguments.at(i);
    if (arg == name) {
        if (++i >= arguments.size()) return false;
        value = arguments.at(i);
        return true;
    }
    value = arg.mid(name.size() + 1);
    return true;
}

bool isOption(const QString& arg, const QString& name) {
    return arg == name || arg.startsWith(name + u'=');
}

std::optional<Arguments> parse(const QStringList& arguments) {
    Arguments a;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        QString today;
        if (isOption(arg, u"--variant"_s)) {
            if (!optionValue(arguments, i, u"--variant"_s, a.variant)) return std::nullopt;
        } else if (isOption(arg, u"--printout"_s)) {
            if (!optionValue(arguments, i, u"--printout"_s, a.printout)) return std::nullopt;
        } else if (isOption(arg, u"--pdf"_s)) {
            if (!optionValue(arguments, i, u"--pdf"_s, a.pdf)) return std::nullopt;
        } else if (isOption(arg, u"--today"_s)) {
            if (!optionValue(arguments, i, u"--today"_s, today)) return std::nullopt;
            a.today = QDate::fromString(today, Qt::ISODate);
            if (!a.today.isValid()) return std::nullopt;
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            return std::nullopt;
        } else if (a.command.isEmpty()) {
            a.command = arg;
        } else {
            a.files << arg;
        }
    }
    if (a.variant != u"KVR5501"_s && a.variant != u"KVR5502"_s) return std::nullopt;
    const bool print = a.command == u"print"_s;
    const qsizetype wanted = a.command == u"resave"_s                                       ? 2
                             : (a.command == u"show"_s || a.command == u"check"_s || print) ? 1
                                                                                            : -1;
    if (wanted < 0 || a.files.size() != wanted) return std::nullopt;
    if (print) {
        if (a.printout != u"application"_s && a.printout != u"attachments"_s) return std::nullopt;
        if (a.pdf.isEmpty()) return std::nullopt;
    } else if (!a.printout.isEmpty() || !a.pdf.isEmpty() || a.today.isValid()) {
        return std::nullopt;
    }
    return a;
}

QJsonArray toJson(const QList<Message>& messages) {
    QJsonArray array;
    for (const Message& m : messages)
        array.append(QJsonObject{{u"kind"_s, m.kind}, {u"text"_s, m.text}});
    return array;
}

QJsonObject describe(const TfmBase1& window, const QString& variant, const QList<Message>& messages) {
    const ApplyDocument doc = window.snapshot();
    QJsonObject fields;
    for (const Record::FieldDef& f : Record::fields()) {
        const QString key = QString(f.section) + u'.' + QString(f.key);
        fields.insert(key, doc.fields.value(key));
    }
    fields.insert(u"TO_ORG"_s, doc.toOrg);
    QJsonObject lists;
    for (const Record::ListDef& list : Record::lists()) {
        if (!Record::inVariant(list.variant, doc.voluntary)) continue;
        QJsonArray rows;
        for (const QStringList& cells : doc.rows(QString(list.section))) {
            QJsonObject row;
            for (std::size_t c = 0; c < list.columns.size(); ++c)
                row.insert(QString(list.columns[c].stem), cells.value(qsizetype(c)));
            rows.append(row);
        }
        lists.insert(QString(list.section), rows);
    }
    return QJsonObject{{u"variant"_s, variant},
                       {u"kind"_s, window.ApplyKind()},
                       {u"mode"_s, window.ApplyMode()},
                       {u"fields"_s, fields},
                       {u"lists"_s, lists},
                       {u"messages"_s, toJson(messages)}};
}

// Reads the file as the read command does; the refusal's or failure's text when it did not.
std::optional<QString> readInto(TfmBase1& window, Messages& messages, const QString& fileName) {
    const Installed<FileDialogProvider> dialog(std::make_unique<Chooses>(fileName));
    const qsizetype before = messages.list.size();
    window.ReadCommand();
    const QString line = window.messageText();
    if (line == u"讀取完畢!"_s) return std::nullopt;
    if (line.startsWith(u"讀取失敗!"_s)) return line;
    // Refused: the error box says why.
    for (qsizetype i = messages.list.size() - 1; i >= before; --i)
        if (messages.list.at(i).kind == u"error"_s) return messages.list.at(i).text;
    return u"讀取失敗!"_s;
}

void printEach(QTextStream& stream, const QList<Message>& messages) {
    for (const Message& m : messages)
        stream << m.text << '\n';
}

QList<Message> boxes(const QList<Message>& messages, qsizetype from = 0) {
    QList<Message> out;
    for (qsizetype i = from; i < messages.size(); ++i)
        if (messages.at(i).kind != u"message"_s) out << messages.at(i);
    return out;
}

// Runs a command whose first step is the whole-application check; true when the check passed.
// Otherwise the failure's text goes to `out`; every other box of the run goes to `err` either way.
bool passes(const std::function<bool()>& command, Messages& messages, QTextStream& out, QTextStream& err) {
    const qsizetype read = messages.list.size();
    bool passed = false;
    try {
        passed = command();
    } catch (const std::exception& e) {
        // A date the check cannot read as a number is the check's failure.
        printEach(err, boxes(messages.list));
        out << QString::fromUtf8(e.what()) << '\n';
        return false;
    }
    QList<Message> shown = boxes(messages.list);
    if (passed) {
        printEach(err, shown);
        return true;
    }
    if (boxes(messages.list, read).isEmpty()) shown << Message{u"error"_s, u"檢查未通過"_s};
    const Message failure = shown.takeLast();
    printEach(err, shown);
    out << failure.text << '\n';
    return false;
}

// The print command of the window, its printout written to a PDF file instead of the preview.
int print(TfmBase1& window, Messages& messages, const Arguments& a, QTextStream& out, QTextStream& err) {
    auto capture = std::make_unique<Captures>();
    Captures& captured = *capture;
    const Installed<PreviewProvider> installed(std::move(capture));
    window.printingDay = a.today;
    const bool application = a.printout == u"application"_s;
    const auto command = [&] {
        if (application)
            window.PrintApplicationCommand();
        else
            window.PrintAttachmentsCommand();
        return captured.printout.has_value();
    };
    if (!passes(command, messages, out, err)) return Failed;
    if (captured.printout->isEmpty()) {
        err << u"kvr-tool print: the %1 printout of this application has no pages; %2 not written\n"_s.arg(
            a.printout, a.pdf);
        return Ok;
    }
    QString error;
    if (!Report::writePdf(Report::layoutPrintout(*captured.printout), a.pdf, &error, captured.title)) {
        err << error << '\n';
        return Failed;
    }
    return Ok;
}

} // namespace

int run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    if (!arguments.isEmpty() && arguments.first() == u"form"_s) return runForm(arguments.mid(1), out, err);
    const std::optional<Arguments> a = parse(arguments);
    if (!a) {
        err << kUsage;
        return Usage;
    }

    auto recorder = std::make_unique<Messages>();
    Messages& messages = *recorder;
    const Installed<MessageProvider> installed(std::move(recorder));
    // A newly started window, never on a screen. The applicant profile of the machine running
    // the tool has nothing to do with the file.
    TfmBase1 window(a->variant, {a->variant});
    window.profileLookup = false;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    QCoreApplication::processEvents();
    messages.list.clear();
    messages.follow(&window);

    if (const std::optional<QString> refused = readInto(window, messages, a->files.first())) {
        err << *refused << '\n';
        return Failed;
    }

    if (a->command == u"show"_s) {
        out << QString::fromUtf8(
            QJsonDocument(describe(window, a->variant, messages.list)).toJson(QJsonDocument::Indented));
        return Ok;
    }

    if (a->command == u"check"_s)
        return passes([&window] { return window.checkData(); }, messages, out, err) ? Ok : Failed;

    if (a->command == u"print"_s) return print(window, messages, *a, out, err);

    // resave: the writer's rules alone; no check, no profile, no dialog.
    const qsizetype before = messages.list.size();
    window.WriteToFile(a->files.at(1));
    const QList<Message> written = boxes(messages.list, before);
    if (!written.isEmpty() && written.last().kind == u"information"_s &&
        written.last().text == u"儲存完畢!"_s)
        return Ok;
    printEach(err, written);
    return Failed;
}

} // namespace KvrTool
