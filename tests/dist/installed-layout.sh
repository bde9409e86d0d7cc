#!/usr/bin/env bash
# `cmake --install` into a staging folder: exactly the expected files, the KVR5502 link, the desktop
# entries naming the installed programs, an installed program that runs without the source and
# build folders; then, with the installed MIME types and entries registered in a data folder of
# their own, xdg-mime names the right type for each kind of file and the right variant for each
# type.
#   installed-layout.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

stage="$work/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; exit 1; }

expected="usr/bin/KVR5501
usr/bin/KVR5502
usr/bin/kvr-launcher
usr/bin/kvr-records
usr/bin/kvr-tool
usr/lib/kvr55/libkvr55-control.so
usr/share/applications/kvr5501.desktop
usr/share/applications/kvr5502.desktop
usr/share/doc/kvr55/README.md
usr/share/icons/hicolor/scalable/apps/kvr5501.svg
usr/share/icons/hicolor/scalable/apps/kvr5502.svg
usr/share/mime/packages/kvr55.xml"
actual=$(cd "$stage" && find . ! -type d -printf '%P\n' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$actual"))"
[ "$(readlink "$stage/usr/bin/KVR5502")" = KVR5501 ] || fail "KVR5502 is no link to KVR5501"
for v in KVR5501 KVR5502; do
  entry="$stage/usr/share/applications/${v,,}.desktop"
  grep -qx "Exec=/usr/bin/$v --open %f" "$entry" || fail "${v,,}.desktop: $(grep ^Exec= "$entry")"
done

# The installed tool reads a file with nothing of the source or build folder at hand.
cp "$here/data/complete.KVR" "$work/A.KVR"
tool_home="$work/home"
mkdir -p "$tool_home"
if ! out=$(cd "$work" && env -i HOME="$tool_home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
             "$stage/usr/bin/kvr-tool" check A.KVR 2>&1); then
  fail "installed kvr-tool check: $out"
fi

# A data folder that holds what the package registers, and nothing of this machine's own desktop.
data="$work/data"
mkdir -p "$data/mime/packages" "$data/applications"
cp "$stage/usr/share/mime/packages/kvr55.xml" "$data/mime/packages/"
cp "$stage"/usr/share/applications/*.desktop "$data/applications/"
XDG_DATA_HOME="$data" update-mime-database "$data/mime"
update-desktop-database "$data/applications"
query() {
  env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
    XDG_DATA_HOME="$data" XDG_DATA_DIRS=/usr/share xdg-mime query "$@"
}

files="$work/files"
mkdir -p "$files"
# name | first line | type
cases="A.KVR|[VERSION]|application/x-kvr-application
lower.kvr|[VERSION]|application/x-kvr-application
B.WDX|[VERSION]|application/x-wdx-application
empty.wdx||application/x-wdx-application
named-by-extension.WDX|[version]|application/x-wdx-application
upper|[VERSION]|application/x-kvr-application
lower|[version]|application/x-kvr-application
mixed|[Version]|application/x-kvr-application
other|[VERSIONS]|text/plain
not-ours|[VERSIOM]|text/plain
not-at-start| [VERSION]|text/plain"
while IFS='|' read -r name first want; do
  if [ -n "$first" ]; then printf '%s\r\nVer=1.0\r\n' "$first" >"$files/$name"; else : >"$files/$name"; fi
  got=$(query filetype "$files/$name")
  [ "$got" = "$want" ] || fail "filetype of $name ('$first'): $got, not $want"
done <<<"$cases"

for pair in application/x-kvr-application=kvr5501.desktop application/x-wdx-application=kvr5502.desktop; do
  got=$(query default "${pair%%=*}")
  [ "$got" = "${pair#*=}" ] || fail "default for ${pair%%=*}: '$got', not ${pair#*=}"
done

[ $status -eq 0 ] && echo "installed layout and file types: ok"
exit $status
