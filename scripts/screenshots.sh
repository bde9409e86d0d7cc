#!/usr/bin/env bash
# Builds the program and grabs every tab of the main window, in both variants, with its open
# drop-downs, long lists, tooltips and boxes, into shots/ (or the folder given).
# With Xvfb installed the pictures are taken on a screen of 1024 x 768 and on one of 800 x 668
# (shots/1024x768, shots/800x668); without it, offscreen.
# KVR_BUILD_DIR names a build folder to use as it is instead of building into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-shots}"
build="${KVR_BUILD_DIR:-}"
if [ -z "$build" ]; then
  bash scripts/build.sh
  build=build
fi
export QORN_WINDOWS_DIR="$(mktemp -d)" QORN_DATA_DIR="$(mktemp -d)"
if [ -z "${QT_QPA_PLATFORM:-}" ] && command -v xvfb-run >/dev/null; then
  for screen in 1024x768 800x668; do
    mkdir -p "$out/$screen"
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 ${screen}x24" "$build/kvr-shots" "$out/$screen"
  done
else
  QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$build/kvr-shots" "$out"
fi
ls -R "$out"
