#!/usr/bin/env bash
# Builds one libFuzzer target (clang, ASan, UBSan) into build-fuzz/ and runs it for a while.
#
#   scripts/fuzz.sh TARGET [SECONDS] [libFuzzer options...]
#
# TARGET names fuzz/TARGET_fuzz.cpp. The corpus grows in fuzz/corpus-TARGET/ (not committed),
# starting from the committed seeds in fuzz/seeds-TARGET/ and the kept regressions. Every input
# that crashes, leaks or hangs is copied into tests/data/fuzz-regressions/TARGET/, where the unit
# tests replay it. The exit status is libFuzzer's: 0 when nothing was found.
set -euo pipefail
cd "$(dirname "$0")/.."

target=${1:?usage: scripts/fuzz.sh TARGET [SECONDS] [libFuzzer options...]}
seconds=${2:-60}
shift $(( $# >= 2 ? 2 : 1 ))

[ -f "fuzz/${target}_fuzz.cpp" ] || { echo "no fuzz/${target}_fuzz.cpp" >&2; exit 2; }

CC=clang-14 CXX=clang++-14 cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --target "${target}_fuzz" --parallel "$(nproc)"

corpus="fuzz/corpus-${target}"
regressions="tests/data/fuzz-regressions/${target}"
artifacts="build-fuzz/artifacts-${target}/"
mkdir -p "$corpus" "$artifacts"
inputs=("$corpus")
for dir in "fuzz/seeds-${target}" "$regressions"; do
  [ -d "$dir" ] && inputs+=("$dir")
done

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

status=0
"build-fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
  -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts" "$@" "${inputs[@]}" || status=$?

shopt -s nullglob
found=("$artifacts"crash-* "$artifacts"leak-* "$artifacts"timeout-* "$artifacts"oom-*)
if [ ${#found[@]} -gt 0 ]; then
  mkdir -p "$regressions"
  cp -n "${found[@]}" "$regressions/"
  echo "kept ${#found[@]} input(s) in $regressions" >&2
fi
exit "$status"
