#!/usr/bin/env bash
# Builds the benchmarks optimised in build-bench/ and runs them: the measurements go to standard
# error, each figure to standard output as one "name: value" line. Further arguments go to the
# benchmark program (for example --benchmark_filter=IniFile or --benchmark_repetitions=9).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVR_BUILD_BENCH=ON -DKVR_BUILD_TESTS=OFF >&2
cmake --build build-bench --target kvr_bench --parallel "$(nproc)" >&2
export QT_QPA_PLATFORM=offscreen
exec build-bench/bench/kvr_bench "$@"
