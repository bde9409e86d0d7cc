#pragma once
// The figures the benchmark program prints after all benchmarks ran, one "name: value" line
// each. A figure is computed from the measured runs, mostly as the ratio of two of them measured
// side by side in the same process, which makes it independent of the machine's speed.
//
// A run is named as Google Benchmark names it without its options: "BM_IniFileParse/10000".
// Its time is the fastest repetition's real time per iteration, in seconds: on a busy machine the
// fastest run is the one least disturbed by the rest.

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Figures {

class Results {
public:
    void add(const std::string& run, double seconds);
    // Seconds per iteration of the run, when it ran.
    std::optional<double> seconds(const std::string& run) const;

private:
    std::map<std::string, double> m_seconds;
};

using Compute = std::function<std::optional<double>(const Results&)>;

// Registers a figure; returns a dummy so that it can run at static initialisation.
int add(const std::string& name, Compute compute);
// The commonest figure: time of one run divided by the time of another.
int ratio(const std::string& name, const std::string& numerator, const std::string& denominator);

// Prints every registered figure that the runs allow, in the order of registration.
void print(const Results& results);

} // namespace Figures

#define KVR_FIGURE_CONCAT2(a, b) a##b
#define KVR_FIGURE_CONCAT(a, b) KVR_FIGURE_CONCAT2(a, b)
// KVR_FIGURE_RATIO("read_scaling_100k_over_10k", "BM_Read/100000", "BM_Read/10000");
#define KVR_FIGURE_RATIO(name, numerator, denominator)                                                       \
    [[maybe_unused]] static const int KVR_FIGURE_CONCAT(kvrFigure, __LINE__) =                               \
        Figures::ratio(name, numerator, denominator)
