// The application printout at scale: a new application with 1,000 and 10,000 series models and
// commodity codes, filled, laid out and written as PDF, against a bare QPdfWriter loop that draws
// the same strings at the same positions in the same faces and sizes; and the fill and layout
// alone at both sizes.
//
// The layout keeps the widths of short texts it has measured, a few thousand per face and size.
// Printing the same application over and over would measure 1,000 entries once and then only
// look them up, while 10,000 overflow what is kept; so every run prints an application whose
// models and codes differ from the last run's, as a user prints a new application each time.

#include "Figures.h"

#include "apply/RecordTables.h"
#include "print/Printouts.h"
#include "print/ReportLayout.h"
#include "print/ReportRenderer.h"

#include <QFont>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace Qt::Literals::StringLiterals;

const QDate kToday(2025, 3, 7);

// A new application in mode 模式一 with one premises and `entries` series models and commodity
// codes, every single field filled; `round` makes its models and codes its own.
ApplyDocument application(int entries, int round) {
    ApplyDocument doc;
    doc.kind = 1;
    doc.mode = 0;
    doc.toOrg = u"財團法人台灣電子檢驗中心"_s;
    for (const Record::FieldDef& field : Record::fields())
        doc.fields.insert(QString(field.section) + u'.' + QString(field.key), u"內容"_s + QString(field.key));
    doc.fields.insert(u"APPROVE_CASE.APPRVRSP"_s, QString());
    doc.lists.insert(u"FACTORY_DATA"_s,
                     {{u"22099131"_s, u"TW"_s, u"生產廠場"_s, u"桃園市龜山區工業路1號"_s, u"TW-SGS"_s,
                       u"QMS-1"_s, u"199/12/31"_s, u"Premises"_s, u"Road"_s}});
    QList<QStringList> series;
    QList<QStringList> codes;
    series.reserve(entries);
    codes.reserve(entries);
    for (int i = 1; i <= entries; ++i) {
        series.append({u"RF-%1-%2 型電冰箱"_s.arg(round).arg(i, 5, 10, QLatin1Char('0'))});
        codes.append({u"%1.%2.00.10.0-1"_s.arg(round % 10000, 4, 10, QLatin1Char('0'))
                          .arg(i % 100, 2, 10, QLatin1Char('0'))});
    }
    doc.lists.insert(u"SERIAL_DATA"_s, series);
    doc.lists.insert(u"CCC_CODE"_s, codes);
    doc.lists.insert(u"REPORT_DATA"_s, {{u"SL2-IN-E-0001"_s, u"R-0001"_s}});
    return doc;
}

QString outputFile(const char* name) {
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(name));
}

// A fresh application for every run, made outside the measured time.
int g_round = 0;

void BM_PrintApplication(benchmark::State& state) {
    const QString path = outputFile("application.pdf");
    qsizetype pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const ApplyDocument doc = application(int(state.range(0)), ++g_round);
        state.ResumeTiming();
        const QList<Report::Page> laidOut =
            Report::layoutPrintout(Printouts::applicationPrintout(doc, kToday));
        if (!Report::writePdf(laidOut, path)) state.SkipWithError("the PDF could not be written");
        pages = laidOut.size();
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_PrintApplication)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_PrintFill(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const ApplyDocument doc = application(int(state.range(0)), ++g_round);
        state.ResumeTiming();
        const QList<Report::Page> laidOut =
            Report::layoutPrintout(Printouts::applicationPrintout(doc, kToday));
        benchmark::DoNotOptimize(laidOut.size());
    }
}
BENCHMARK(BM_PrintFill)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// What the printout draws, taken from it once: the strings, their faces, sizes and baselines.
struct BareString {
    QString text;
    QFont font;
    QPointF baseline; // mm
};

QList<QList<BareString>> bareStrings(int entries) {
    QHash<QString, QFont> fonts;
    QList<QList<BareString>> pages;
    for (const Report::Page& page :
         Report::layoutPrintout(Printouts::applicationPrintout(application(entries, 0), kToday))) {
        QList<BareString> strings;
        for (const Report::TextRun& run : page.texts) {
            const QString key = run.family + u'/' + QString::number(run.size);
            if (!fonts.contains(key)) {
                QFont font(run.family);
                font.setPointSizeF(run.size);
                fonts.insert(key, font);
            }
            strings.append({run.text, fonts.value(key), QPointF(run.box.left(), run.box.top() + run.ascent)});
        }
        pages.append(strings);
    }
    return pages;
}

void BM_BarePdf(benchmark::State& state) {
    const QList<QList<BareString>> pages = bareStrings(int(state.range(0)));
    const QString path = outputFile("bare.pdf");
    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        const double dotsPerMm = 1200 / 25.4;
        QPainter painter(&writer);
        for (qsizetype p = 0; p < pages.size(); ++p) {
            if (p > 0) writer.newPage();
            for (const BareString& s : pages.at(p)) {
                painter.setFont(s.font);
                painter.drawText(s.baseline * dotsPerMm, s.text);
            }
        }
    }
    state.counters["pages"] = double(pages.size());
}
BENCHMARK(BM_BarePdf)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

KVR_FIGURE_RATIO("print_application_ratio_vs_bare", "BM_PrintApplication/1000", "BM_BarePdf/1000");
KVR_FIGURE_RATIO("print_fill_scaling_10k_over_1k", "BM_PrintFill/10000", "BM_PrintFill/1000");

} // namespace
