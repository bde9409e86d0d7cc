#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
# VARIANT=KVR5502 starts the voluntary-certification variant.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec "build/${VARIANT:-KVR5501}" "$@"
