#include "KvrTool.h"

#include "FormCommand.h"

#include "app/TfmBase1.h"
#include "apply/ProgramVariant.h"
#include "apply/RecordTables.h"
#include "base/FileDialogProvider.h"
#include "base/MessageProvider.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <memory>
#include <optional>

namespace KvrTool {

using namespace Qt::Literals::StringLiterals;

namespace {

enum Status { Ok = 0, Failed = 1, Usage = 2 };

const QString kUsage = u"usage: kvr-tool show FILE [--variant KVR5501|KVR5502]\n"
                       u"       kvr-tool check FILE [--variant KVR5501|KVR5502]\n"
                       u"       kvr-tool resave IN OUT [--variant KVR5501|KVR5502]\n"_s;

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
};

std::optional<Arguments> parse(const QStringList& arguments) {
    Arguments a;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        if (arg == u"--variant"_s) {
            if (++i >= arguments.size()) return std::nullopt;
            a.variant = arguments.at(i);
        } else if (arg.startsWith(u"--variant="_s)) {
            a.variant = arg.mid(10);
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            return std::nullopt;
        } else if (a.command.isEmpty()) {
            a.command = arg;
        } else {
            a.files << arg;
        }
    }
    if (a.variant != u"KVR5501"_s && a.variant != u"KVR5502"_s) return std::nullopt;
    const qsizetype wanted = a.command == u"resave"_s                              ? 2
                             : (a.command == u"show"_s || a.command == u"check"_s) ? 1
                                                                                   : -1;
    if (wanted < 0 || a.files.size() != wanted) return std::nullopt;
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

    if (a->command == u"check"_s) {
        const qsizetype read = messages.list.size();
        bool passed = false;
        try {
            passed = window.checkData();
        } catch (const std::exception& e) {
            // A date the check cannot read as a number is the check's failure.
            printEach(err, boxes(messages.list));
            out << QString::fromUtf8(e.what()) << '\n';
            return Failed;
        }
        QList<Message> shown = boxes(messages.list);
        if (!passed && boxes(messages.list, read).isEmpty()) shown << Message{u"error"_s, u"檢查未通過"_s};
        if (passed) {
            printEach(err, shown);
            return Ok;
        }
        const Message failure = shown.takeLast();
        printEach(err, shown);
        out << failure.text << '\n';
        return Failed;
    }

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
