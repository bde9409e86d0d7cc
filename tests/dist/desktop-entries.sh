#!/usr/bin/env bash
# The desktop entries and the MIME types as shipped: each entry valid, naming its variant's file
# type, icon and program; the MIME XML well formed and accepted by update-mime-database with the
# types the entries name.
#   desktop-entries.sh DIST_DIR
set -euo pipefail
dist=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

declare -A type=([kvr5501]=application/x-kvr-application [kvr5502]=application/x-wdx-application)
declare -A program=([kvr5501]=KVR5501 [kvr5502]=KVR5502)
declare -A name=([kvr5501]=商品驗證登錄 [kvr5502]=自願性產品驗證登錄)

for entry in kvr5501 kvr5502; do
  file="$work/$entry.desktop"
  sed 's|@KVR_INSTALL_BIN@|/usr/bin|g' "$dist/$entry.desktop.in" > "$file"
  # Hints are advice; an error or a warning is a broken entry.
  if ! out=$(desktop-file-validate "$file" 2>&1) || grep -qE 'error|warning' <<<"$out"; then
    fail "$entry.desktop: $out"
  fi
  key() { sed -n "s/^$1=//p" "$file"; }
  [ "$(key 'Name\[zh_TW\]')" = "${name[$entry]}" ] || fail "$entry: Name[zh_TW] is '$(key 'Name\[zh_TW\]')'"
  [ -n "$(key Name)" ] || fail "$entry: no English Name"
  [ "$(key MimeType)" = "${type[$entry]};" ] || fail "$entry: MimeType is '$(key MimeType)'"
  [ "$(key Exec)" = "/usr/bin/${program[$entry]} --open %f" ] || fail "$entry: Exec is '$(key Exec)'"
  [ "$(key Icon)" = "$entry" ] || fail "$entry: Icon is '$(key Icon)'"
  xmllint --noout "$dist/icons/$entry.svg" || fail "icons/$entry.svg is no XML"
done

xml="$dist/kvr55.xml"
xmllint --noout "$xml" || fail "kvr55.xml is not well formed"
mkdir -p "$work/mime/packages"
cp "$xml" "$work/mime/packages/"
# update-mime-database names every element and attribute it does not know, and every bad value.
if ! out=$(XDG_DATA_HOME="$work" update-mime-database "$work/mime" 2>&1) || [ -n "$out" ]; then
  fail "update-mime-database: $out"
fi
for t in "${type[@]}"; do
  grep -qx "$t" "$work/mime/types" || fail "no MIME type $t"
done

[ $status -eq 0 ] && echo "desktop entries and MIME types: ok"
exit $status
