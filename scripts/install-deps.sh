#!/usr/bin/env bash
# Installs every Debian package this project needs to build, run, test, benchmark and fuzz.
# Add a package here and nowhere else.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config clang-14 libclang-rt-14-dev clang-format
  # Qt 6 widgets, print support, tools (moc, uic, rcc) and OpenGL headers Qt's CMake config wants
  qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev libglx-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # the data layer: Qt SQL's SQLite and PostgreSQL drivers, and a PostgreSQL server for a
  # throwaway cluster during the tests
  libqt6sql6-sqlite libqt6sql6-psql postgresql
  # Traditional Chinese faces standing in for 細明體/新細明體 and 標楷體
  fonts-arphic-uming fonts-arphic-ukai fontconfig
  # the font configuration, read by the program itself while the application object starts
  libfontconfig-dev
  # the English lines of the printed forms: a Times-metric serif face
  fonts-liberation2
  # Latin letters and digits on screen, beside the Ming face: DejaVu Sans Mono
  fonts-dejavu-core
  # looking at windows and printouts; reading them back in tests
  xvfb xauth x11-utils poppler-utils imagemagick
  # windows under Xvfb found by class and driven by keys (the launcher walk, the desktop session),
  # and a window manager that minimises; ps, to see a running program's command line as others do
  xdotool openbox procps
  # printouts read back as text with positions in the tests
  libpoppler-cpp-dev
  # the technical-document workbook: written at build time, read back in tests
  python3 python3-xlwt python3-xlrd catdoc
  # iconv's CP950 table ships with glibc's gconv modules
  libc-bin locales
  # the desktop entries and MIME types checked, registered and queried as a desktop would
  desktop-file-utils libxml2-utils shared-mime-info xdg-utils libfile-mimeinfo-perl
  # the Debian package: its library dependencies found by dpkg-shlibdeps, which CPack runs on the
  # files that `file` names as programs
  dpkg-dev file
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
