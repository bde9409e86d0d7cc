#!/usr/bin/env bash
# The program as a desktop runs it: real processes on an X server of their own (Xvfb), driven by
# xdotool's keys.
# - typed work reaches the recovery copy; a second running copy is not offered the first one's;
#   after `kill -9` the next start asks once: 是 restores it, 否 removes it; a clean exit leaves
#   nothing to offer;
# - `KVR5501 --open FILE` reads the file (saved again, it comes out byte for byte), a wrong version
#   is refused with an error box, and the launcher's eight arguments stay launch arguments.
#   desktop-session.sh PROGRAM     (the KVR5501 executable, installed or built, KVR5502 beside it)
# KVR_RUN="chroot ROOT" starts the program through that command, for a package installed in a
# root of its own; the server, the keys and the files stay on this side (ROOT/ROOT must lead back
# to ROOT, and TMPDIR lie under ROOT).
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed, no desktop session to run"; exit 77; }
command -v xdotool >/dev/null || { echo "FAIL: xdotool is missing (scripts/install-deps.sh)" >&2; exit 1; }

work=$(mktemp -d)
status=0
xvfb=
cleanup() {
  local pid
  for pid in $(jobs -p); do [ "$pid" = "$xvfb" ] || kill -9 "$pid" 2>/dev/null || true; done
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  # What the programs said tells why a step failed.
  if [ "$status" != 0 ]; then
    echo "--- the programs' output:"
    cat "$work/program.log"
    echo "--- Xvfb $(kill -0 "$xvfb" 2>/dev/null && echo "still running" || echo "had ended"):"
    cat "$work/xvfb.log"
  fi >&2
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; status=1; }
die() { echo "FAIL: $*" >&2; status=1; exit 1; }

# The server picks a free display itself, so that tests running side by side never meet. It keeps
# its socket file: a server that listens on the abstract socket alone and has to pass over a
# display another server holds takes the next number but cannot be reached on it. No server
# started by hand can take the file over either, since it could not bind the abstract socket.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || die "Xvfb did not start: $(cat "$work/xvfb.log")"

export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_STATE_HOME="$work/home/.local/state"
export XDG_RUNTIME_DIR="$work/run" QORN_DATA_DIR="$work/data" QORN_WINDOWS_DIR="$work/windows"
unset QT_SCALE_FACTOR QT_IM_MODULE
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$QORN_DATA_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
state="$XDG_STATE_HOME/qorn/KVR5501"

# start NAME ARGS...: the program under NAME (KVR5501, KVR5502); its process id in $pid.
start() {
  local name=$1
  shift
  ${KVR_RUN:-} "$(dirname "$program")/$name" "$@" >>"$work/program.log" 2>&1 &
  pid=$!
}
# window PID TITLE-REGEX [SECONDS]: the id of a visible window of the process; empty when none
# came up in time.
window() {
  local id
  for _ in $(seq $((${3:-20} * 10))); do
    id=$(xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -n1) || true
    [ -n "$id" ] && { echo "$id"; return; }
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
}
main_window() { window "$1" "^(商品驗證登錄|自願性產品驗證登錄)\\(KVR550[12]\\)"; }
keys() {
  local id=$1
  shift
  xdotool windowfocus --sync "$id" key --delay 60 "$@"
}
# until SECONDS COMMAND...: true once the command is, false when it is not within the time.
until_true() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do "$@" && return 0; sleep 0.1; done
  return 1
}
copies() { find "$state" -name '*.kvr' 2>/dev/null | LC_ALL=C sort; }
copy_holds() { local c; c=$(copies); [ -n "$c" ] && [ "$(wc -l <<<"$c")" = 1 ] && grep -qa "^FACTURE_CODE=$1" $c; }
no_copy() { [ -z "$(copies)" ]; }
# finish PID WINDOW: F12 ends the program cleanly, with status 0.
finish() {
  keys "$2" F12
  local code=0
  until_true 20 bash -c "! kill -0 $1 2>/dev/null" || { fail "process $1 did not end on F12"; return; }
  wait "$1" || code=$?
  [ "$code" = 0 ] || fail "process $1 ended with status $code"
}
killed() { kill -9 "$1"; wait "$1" 2>/dev/null || true; }

# --- typed work and the recovery copy
start KVR5501
first=$pid
w1=$(main_window "$first")
[ -n "$w1" ] || die "the first program's window did not come up: $(cat "$work/program.log")"
[ -z "$(window "$first" '^Confirm$' 1)" ] || fail "a first start offered something to restore"
# The kind's radio button, then the applicant code.
keys "$w1" Tab Tab
xdotool type --delay 60 12345
until_true 15 copy_holds 12345 || fail "no recovery copy with the typed code: $(copies)"
first_copy=$(copies)

# A second running copy is not offered the first one's work.
start KVR5501
second=$pid
w2=$(main_window "$second")
[ -n "$w2" ] || die "the second program's window did not come up"
[ -z "$(window "$second" '^Confirm$' 3)" ] || fail "a running copy was offered the other one's work"
finish "$second" "$w2"
[ "$(copies)" = "$first_copy" ] || fail "the first copy's recovery copy changed: $(copies)"

# Killed, then 是: the next start holds the work, as its own copy.
killed "$first"
start KVR5501
third=$pid
box=$(window "$third" '^Confirm$')
[ -n "$box" ] || die "no offer to restore after kill -9"
keys "$box" Return
until_true 10 bash -c "[ ! -e '$first_copy' ]" || fail "the restored copy was left behind"
until_true 10 copy_holds 12345 || fail "the restored work is not this run's copy: $(copies)"
[ "$(copies)" != "$first_copy" ] || fail "the restored work kept the killed run's copy"

# Killed again, then 否: the copy is removed, and after a clean exit nothing is offered.
killed "$third"
start KVR5501
fourth=$pid
box=$(window "$fourth" '^Confirm$')
[ -n "$box" ] || die "no offer to restore after the second kill -9"
keys "$box" Tab space
until_true 10 no_copy || fail "否 left the copy: $(copies)"
w4=$(main_window "$fourth")
finish "$fourth" "$w4"
leftover=$(find "$state" -type f)
[ -z "$leftover" ] || fail "a clean exit left $leftover"
start KVR5501
fifth=$pid
w5=$(main_window "$fifth")
[ -z "$(window "$fifth" '^Confirm$' 3)" ] || fail "an offer after a clean exit"
finish "$fifth" "$w5"

# --- a file given at start
cp "$here/data/complete.KVR" "$work/A.KVR"
start KVR5501 --open "$work/A.KVR"
opened=$pid
w=$(main_window "$opened")
[ -n "$w" ] || die "the window of --open did not come up"
keys "$w" F3
dialog=$(window "$opened" '^Save As$')
[ -n "$dialog" ] || die "F3 after --open: no save dialog (the file was not read, or failed the check)"
keys "$dialog" Return
box=$(window "$opened" '^Information$')
[ -n "$box" ] || fail "no confirmation of the save"
[ -z "$box" ] || keys "$box" Return
saved=$(find "$QORN_DATA_DIR" -name '*.KVR')
if [ "$(wc -l <<<"$saved")" != 1 ] || ! cmp -s "$saved" "$work/A.KVR"; then
  fail "the opened file saved again is not the same: ${saved:-nothing saved}"
fi
finish "$opened" "$w"

# A wrong version: the read command's error box, in the voluntary variant too.
printf '[VERSION]\r\nVer=1.00\r\n[APPLY_KIND]\r\nKIND=1\r\n' >"$work/old.WDX"
start KVR5502 --open "$work/old.WDX"
wrong=$pid
box=$(window "$wrong" '^Error$')
[ -n "$box" ] || fail "a file of another version was not refused with an error box"
[ -z "$box" ] || keys "$box" Return
w=$(main_window "$wrong")
[ -n "$w" ] && finish "$wrong" "$w"

# The launcher's eight arguments: the application title from argument 7 in the window's title
# shows they were taken as such.
start KVR5501 TEST secret 測試員 "" "" KVR5501 launched-title AR
launched=$pid
w=$(main_window "$launched")
[ -n "$w" ] || die "the window of a launcher's start did not come up"
title=$(xdotool getwindowname "$w")
[[ "$title" == *launched-title* ]] || fail "the launcher's arguments were not taken as such: '$title'"
finish "$launched" "$w"

[ $status -eq 0 ] && echo "desktop session: ok"
exit $status
