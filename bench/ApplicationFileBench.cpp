// The application file at scale: reading (parse and conversions) and writing an application whose
// premises list holds 10,000 and 100,000 rows, and reading a 10,000-row file into the real main
// window, offscreen, against parsing the same file alone.

#include "Figures.h"

#include "app/TfmBase1.h"
#include "base/MessageProvider.h"
#include "files/ApplicationFile.h"
#include "files/IniFile.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

using namespace Qt::Literals::StringLiterals;

// A new application with `premises` production premises, a few rows in every other list, and
// every single field filled, as the program would save it.
ApplyDocument application(int premises) {
    ApplyDocument doc;
    doc.kind = 1;
    doc.mode = 1;
    doc.toOrg = u"財團法人台灣電子檢驗中心"_s;
    for (const Record::FieldDef& field : Record::fields())
        doc.fields.insert(QString(field.section) + u'.' + QString(field.key), u"內容"_s + QString(field.key));
    QList<QStringList> rows;
    rows.reserve(premises);
    for (int i = 1; i <= premises; ++i) {
        const QString n = QString::number(i);
        rows.append({QString::number(10000000 + i), u"TW"_s, u"生產廠場第"_s + n, u"桃園市龜山區工業路"_s + n,
                     u"TW-SGS"_s, u"QMS-"_s + n, u"199/12/31"_s, u"Premises "_s + n,
                     u"No "_s + n + u" Road"_s});
    }
    doc.lists.insert(u"FACTORY_DATA"_s, rows);
    doc.lists.insert(u"CCC_CODE"_s, {{u"8418.10.00.10.0-1"_s}, {u"8504.40.00.00.1-0"_s}});
    doc.lists.insert(u"SERIAL_DATA"_s, {{u"RF-101"_s}, {u"RF-102"_s}});
    doc.lists.insert(u"REPORT_DATA"_s, {{u"SL2-IN-E-0001"_s, u"R-0001"_s}});
    doc.lists.insert(u"CERT_DATA"_s, {{u"1"_s, u"CI000000000001"_s, u"110/01/01"_s, u"113/12/31"_s}});
    return doc;
}

const ApplyDocument& cachedApplication(int premises) {
    static std::map<int, std::unique_ptr<ApplyDocument>> cache;
    auto& slot = cache[premises];
    if (!slot) slot = std::make_unique<ApplyDocument>(application(premises));
    return *slot;
}

const QByteArray& fileBytes(int premises) {
    static std::map<int, QByteArray> cache;
    auto it = cache.find(premises);
    if (it == cache.end()) {
        IniFile ini;
        ApplicationFile::write(ini, cachedApplication(premises));
        it = cache.emplace(premises, ini.toBytes()).first;
    }
    return it->second;
}

// Folders of the benchmark's own for the window, and no box waiting for a person.
class Quiet final : public MessageProvider {
public:
    int show(QWidget*, const MessageRequest& request) override {
        ++shown;
        return request.customButtons.isEmpty() ? int(QMessageBox::Ok) : 0;
    }
    void beep() override {}
    int shown = 0;
};

QTemporaryDir& folders() {
    static QTemporaryDir dir;
    static const bool set = [] {
        qputenv("QORN_WINDOWS_DIR", dir.path().toUtf8());
        qputenv("QORN_DATA_DIR", dir.path().toUtf8());
        return true;
    }();
    (void)set;
    return dir;
}

QString fileOnDisk(int premises) {
    const QString path = folders().filePath(u"premises%1.kvr"_s.arg(premises));
    if (!QFile::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(fileBytes(premises));
    }
    return path;
}

void BM_ApplicationFileRead(benchmark::State& state) {
    const QByteArray& bytes = fileBytes(int(state.range(0)));
    for (auto _ : state) {
        const ApplicationFile::Parsed parsed = ApplicationFile::parse(IniFile::fromBytes(bytes), false);
        benchmark::DoNotOptimize(parsed.document.rowCount(u"FACTORY_DATA"_s));
        if (parsed.result.outcome != ApplicationFile::ReadOutcome::Restored) state.SkipWithError("not read");
    }
    state.counters["bytes"] = double(bytes.size());
}

void BM_ApplicationFileWrite(benchmark::State& state) {
    const ApplyDocument& doc = cachedApplication(int(state.range(0)));
    for (auto _ : state) {
        IniFile ini;
        ApplicationFile::write(ini, doc);
        const QByteArray bytes = ini.toBytes();
        benchmark::DoNotOptimize(bytes.size());
    }
}

// Parsing alone: the file read from disk, parsed and converted, as the window's read does it
// before a value reaches a control.
void BM_ApplicationFileParse(benchmark::State& state) {
    const QString path = fileOnDisk(int(state.range(0)));
    for (auto _ : state) {
        const ApplicationFile::Parsed parsed = ApplicationFile::parse(IniFile(path), false);
        benchmark::DoNotOptimize(parsed.document.rowCount(u"FACTORY_DATA"_s));
    }
}

// The read command's read into the real main window, shown offscreen.
void BM_WindowRestore(benchmark::State& state) {
    const QString path = fileOnDisk(int(state.range(0)));
    auto quiet = std::make_unique<Quiet>();
    Quiet* boxes = quiet.get();
    auto previous = MessageProvider::install(std::move(quiet));
    {
        TfmBase1 window(u"KVR5501"_s, {u"KVR5501"_s});
        window.profileLookup = false;
        window.show();
        QCoreApplication::processEvents();
        for (auto _ : state) {
            window.ReadFromFile(path);
            if (window.messageText() != u"讀取完畢!"_s) state.SkipWithError("not read");
        }
        state.counters["rows"] = double(window.AdvSG1->RowCount() - 2);
        state.counters["boxes"] = double(boxes->shown);
    }
    MessageProvider::install(std::move(previous));
}

} // namespace

BENCHMARK(BM_ApplicationFileRead)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplicationFileWrite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplicationFileParse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowRestore)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

KVR_FIGURE_RATIO("read_scaling_100k_over_10k", "BM_ApplicationFileRead/100000",
                 "BM_ApplicationFileRead/10000");
KVR_FIGURE_RATIO("write_scaling_100k_over_10k", "BM_ApplicationFileWrite/100000",
                 "BM_ApplicationFileWrite/10000");
KVR_FIGURE_RATIO("window_restore_over_parse_10k", "BM_WindowRestore/10000", "BM_ApplicationFileParse/10000");
// Linear would be 10: a restore that grows faster has a step whose cost grows with the rows.
KVR_FIGURE_RATIO("window_restore_scaling_10k_over_1k", "BM_WindowRestore/10000", "BM_WindowRestore/1000");
