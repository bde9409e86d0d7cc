/*
 * Keeps named figures as functions and evaluates them against the collected run times.
 * Registration only stores the function; the times are looked up when print runs, so the results
 * must be filled before that.
 */
#include "Figures.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace Figures {
namespace {

struct Figure {
    std::string name;
    Compute compute;
};

// A function-local static is built on first use, so figures can register from static initialisers
// in other source files, whatever order those run in.
std::vector<Figure>& registry() {
    static std::vector<Figure> figures;
    return figures;
}

} // namespace

void Results::add(const std::string& run, double seconds) {
    const auto it = m_seconds.find(run);
    if (it == m_seconds.end())
        m_seconds.emplace(run, seconds);
    else
        it->second = std::min(it->second, seconds);
}

std::optional<double> Results::seconds(const std::string& run) const {
    const auto it = m_seconds.find(run);
    if (it == m_seconds.end()) return std::nullopt;
    return it->second;
}

int add(const std::string& name, Compute compute) {
    registry().push_back({name, std::move(compute)});
    return 0;
}

int ratio(const std::string& name, const std::string& numerator, const std::string& denominator) {
    // The names are captured by copy because the function runs long after this call has returned.
    return add(name, [numerator, denominator](const Results& results) -> std::optional<double> {
        const auto top = results.seconds(numerator);
        const auto bottom = results.seconds(denominator);
        // A missing run or a zero denominator yields no value, which print reports on standard
        // error.
        if (!top || !bottom || *bottom <= 0) return std::nullopt;
        return *top / *bottom;
    });
}

void print(const Results& results) {
    for (const Figure& figure : registry()) {
        if (const auto value = figure.compute(results))
            std::printf("%s: %.3f\n", figure.name.c_str(), *value);
        else
            std::fprintf(stderr, "%s: not measured (a run it needs was filtered out or failed)\n",
                         figure.name.c_str());
    }
    std::fflush(stdout);
}

} // namespace Figures
