// Parsing a long application file and reading every key of it: IniFile against QSettings, the
// INI reader that comes with Qt. QSettings cannot read Big5, so the comparison runs on a file
// with ASCII values; a Big5 run shows what decoding the Chinese text adds.

#include "ApplicationFileGenerator.h"
#include "Figures.h"

#include "files/IniFile.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

const Bench::GeneratedFile& generated(int rows, Bench::Text text) {
    static std::map<std::pair<int, Bench::Text>, std::unique_ptr<Bench::GeneratedFile>> cache;
    auto& slot = cache[{rows, text}];
    if (!slot) slot = std::make_unique<Bench::GeneratedFile>(Bench::generateApplicationFile(rows, text));
    return *slot;
}

// Every iteration reads a file of its own: QSettings keeps the files it has read and would not
// parse an unchanged one again. Making the copy is not timed.
class FreshCopies {
public:
    explicit FreshCopies(const QByteArray& bytes) {
        m_source = m_dir.filePath(QStringLiteral("source.kvr"));
        QFile file(m_source);
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    }

    QString next() {
        const QString path = m_dir.filePath(QStringLiteral("copy%1.kvr").arg(++m_count));
        QFile::copy(m_source, path);
        return path;
    }

private:
    QTemporaryDir m_dir;
    QString m_source;
    int m_count = 0;
};

void parseWithIniFile(benchmark::State& state, Bench::Text text) {
    const auto& file = generated(int(state.range(0)), text);
    FreshCopies copies(file.bytes);
    qsizetype characters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = copies.next();
        state.ResumeTiming();

        const IniFile ini(path);
        characters = 0;
        for (const auto& [section, key] : file.keys)
            characters += ini.readString(section, key).size();
        benchmark::DoNotOptimize(characters);

        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
    state.counters["keys"] = double(file.keys.size());
    state.counters["characters"] = double(characters);
}

void BM_IniFileParse(benchmark::State& state) {
    parseWithIniFile(state, Bench::Text::Ascii);
}
void BM_IniFileParseBig5(benchmark::State& state) {
    parseWithIniFile(state, Bench::Text::Big5);
}

void BM_QSettingsParse(benchmark::State& state) {
    const auto& file = generated(int(state.range(0)), Bench::Text::Ascii);
    QStringList paths;
    for (const auto& [section, key] : file.keys)
        paths.append(section + QLatin1Char('/') + key);
    FreshCopies copies(file.bytes);
    qsizetype characters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = copies.next();
        state.ResumeTiming();
        {
            const QSettings settings(path, QSettings::IniFormat);
            characters = 0;
            for (const QString& key : paths)
                characters += settings.value(key).toString().size();
            benchmark::DoNotOptimize(characters);
        }
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
    state.counters["keys"] = double(file.keys.size());
    state.counters["characters"] = double(characters); // the same as IniFile's, or one of them misread
}

// Writing every key of the file into an empty IniFile and saving it, as a save of a new
// application does.
void BM_IniFileWrite(benchmark::State& state) {
    const auto& file = generated(int(state.range(0)), Bench::Text::Big5);
    QList<QString> values;
    {
        const IniFile source = IniFile::fromBytes(file.bytes);
        for (const auto& [section, key] : file.keys)
            values.append(source.readString(section, key));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TWRPT000.KVR"));
    for (auto _ : state) {
        IniFile ini(path);
        for (qsizetype i = 0; i < file.keys.size(); ++i)
            ini.writeString(file.keys[i].first, file.keys[i].second, values[i]);
        if (!ini.flush()) state.SkipWithError(qPrintable(ini.errorString()));
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
    state.counters["keys"] = double(file.keys.size());
}

} // namespace

BENCHMARK(BM_IniFileParse)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QSettingsParse)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IniFileParseBig5)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IniFileWrite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

KVR_FIGURE_RATIO("ini_parse_ratio_vs_qsettings", "BM_IniFileParse/10000", "BM_QSettingsParse/10000");
// Ten times the rows should cost ten times as much, not a hundred.
KVR_FIGURE_RATIO("ini_parse_scaling_100k_over_10k", "BM_IniFileParse/100000", "BM_IniFileParse/10000");
KVR_FIGURE_RATIO("ini_write_scaling_100k_over_10k", "BM_IniFileWrite/100000", "BM_IniFileWrite/10000");
