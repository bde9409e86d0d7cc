#!/usr/bin/env bash
# Builds the Debian package of the program into build-package/ (kvr55_<version>_<arch>.deb):
# the programs optimised and stripped, installed under /usr, with the run-time dependencies that
# dpkg-shlibdeps finds for them and the faces they need. OUT=DIR puts the package elsewhere,
# BUILD_DIR=DIR builds in another folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${BUILD_DIR:-build-package}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DKVR_BUILD_TESTS=OFF -DKVR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"
out=$(realpath -m "${OUT:-$build}")
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
deb=$(ls -t "$out"/kvr55_*.deb | head -n1)
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
echo "$deb"
