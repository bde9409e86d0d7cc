// Printing at scale: a series list of 1,000 and 10,000 models laid out and written to PDF by the
// report engine, against a bare QPdfWriter loop that draws the same strings at the same places in
// the same face and size (taken from the engine's own layout beforehand). The difference is what
// the engine costs on top of Qt's own PDF output: layout, rules and frames, clipping.

#include "Figures.h"

#include "apply/ApplyDocument.h"
#include "print/Fills.h"
#include "print/Forms.h"
#include "print/ReportLayout.h"
#include "print/ReportRenderer.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

using namespace Qt::Literals::StringLiterals;

// Series models as applicants type them: mostly short, every seventh longer than the 25 bytes
// that switch the list to 10 pt for the rest of the printout.
Report::FormContent seriesList(int models) {
    ApplyDocument doc;
    QList<QStringList> rows;
    rows.reserve(models);
    for (int i = 1; i <= models; ++i) {
        const QString n = QString::number(i);
        rows.append({i % 7 == 0 ? u"RF-%1 變頻雙門電冰箱 (附製冰機型)"_s.arg(n) : u"RF-%1"_s.arg(n)});
    }
    doc.lists.insert(u"SERIAL_DATA"_s, rows);
    return Fills::seriesList(doc);
}

const Report::FormContent& cachedList(int models) {
    static std::map<int, std::unique_ptr<Report::FormContent>> cache;
    auto& slot = cache[models];
    if (!slot) slot = std::make_unique<Report::FormContent>(seriesList(models));
    return *slot;
}

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// The engine's printout of the list: layout, then the PDF file.
void BM_PrintSeriesListPdf(benchmark::State& state) {
    const Report::FormDescription& form = Forms::Tkvr5501_r02_4();
    const Report::FormContent& content = cachedList(int(state.range(0)));
    const QString path = folder().filePath(u"engine.pdf"_s);
    qsizetype pages = 0;
    for (auto _ : state) {
        const QList<Report::Page> laidOut = Report::layoutForm(form, content);
        pages = laidOut.size();
        QString error;
        if (!Report::writePdf(laidOut, path, &error)) state.SkipWithError(error.toStdString().c_str());
    }
    state.counters["pages"] = double(pages);
    state.counters["bytes"] = double(QFileInfo(path).size());
}

struct BareString {
    const QFont* font;
    QPointF position; // device pixels
    QString text;
};
using BarePage = QList<BareString>;

constexpr int kResolution = 1200; // the engine's PDF resolution

// The strings of the engine's layout, each with its font and its baseline's start in device
// pixels, so that the bare loop draws nothing but text.
struct BareDocument {
    QHash<QString, QFont> fonts;
    QList<BarePage> pages;
};

const BareDocument& cachedBare(int models) {
    static std::map<int, std::unique_ptr<BareDocument>> cache;
    auto& slot = cache[models];
    if (slot) return *slot;
    slot = std::make_unique<BareDocument>();
    const double dotsPerMm = kResolution / 25.4;
    const QList<Report::Page> laidOut = Report::layoutForm(Forms::Tkvr5501_r02_4(), cachedList(models));
    // Every font first: the hash must not grow while strings point into it.
    for (const Report::Page& page : laidOut)
        for (const Report::TextRun& run : page.texts) {
            const QString key = run.family + u'/' + QString::number(run.size);
            if (slot->fonts.contains(key)) continue;
            QFont font(run.family);
            font.setPointSizeF(run.size);
            font.setHintingPreference(QFont::PreferNoHinting);
            font.setKerning(false);
            slot->fonts.insert(key, font);
        }
    for (const Report::Page& page : laidOut) {
        BarePage bare;
        for (const Report::TextRun& run : page.texts) {
            const QFont* font = &*slot->fonts.constFind(run.family + u'/' + QString::number(run.size));
            bare.append({font, QPointF(run.box.left(), run.box.top() + run.ascent) * dotsPerMm, run.text});
        }
        slot->pages.append(bare);
    }
    return *slot;
}

// The same strings straight onto a QPdfWriter.
void BM_PrintBarePdf(benchmark::State& state) {
    const BareDocument& document = cachedBare(int(state.range(0)));
    const QString path = folder().filePath(u"bare.pdf"_s);
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            state.SkipWithError("cannot write");
            break;
        }
        QPdfWriter writer(&file);
        writer.setResolution(kResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QPainter painter(&writer);
        bool first = true;
        for (const BarePage& page : document.pages) {
            if (!first) writer.newPage();
            first = false;
            for (const BareString& string : page) {
                painter.setFont(*string.font);
                painter.drawText(string.position, string.text);
            }
        }
        painter.end();
    }
    state.counters["pages"] = double(document.pages.size());
    state.counters["bytes"] = double(QFileInfo(path).size());
}

} // namespace

BENCHMARK(BM_PrintSeriesListPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintBarePdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// At most 1.5: the engine adds layout, rules and frames to what Qt's PDF output costs anyway.
KVR_FIGURE_RATIO("print_layout_pdf_ratio_vs_bare", "BM_PrintSeriesListPdf/1000", "BM_PrintBarePdf/1000");
// Linear would be 10; at most 11.
KVR_FIGURE_RATIO("print_layout_scaling_10k_over_1k", "BM_PrintSeriesListPdf/10000",
                 "BM_PrintSeriesListPdf/1000");
