#!/usr/bin/env bash
# Builds the program and grabs every tab of the main window, in both variants, into shots/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QORN_WINDOWS_DIR="$(mktemp -d)" QORN_DATA_DIR="$(mktemp -d)"
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" build/kvr-shots "${1:-shots}"
ls "${1:-shots}"
