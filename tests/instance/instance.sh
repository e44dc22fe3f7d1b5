#!/usr/bin/env bash
# One program per data folder, with real processes and a real window: a start on a folder where
# Zelvora runs hands over to it and ends with status 0, and the running program's window comes
# back shown, mapped and holding the input focus, also from the tray. Under an X server of its own
# without a window manager; a fake notification area (fake_tray) lets "To tray" hide the window.
#   instance.sh <zelvora> [<fake_tray>]
set -euo pipefail
source "$(dirname "$0")/../support/xserver.sh" # never the caller's screen

zelvora=$(realpath "$1") fake_tray=${2:-}
for tool in xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (script/bootstrap installs it)"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zelvora-instance.XXXXXX")
prog=$work/program
pids=()
on_exit 'rm -rf "$work"'

step() { echo "--- $*"; }
fail() {
    echo "FAIL: $*"
    local log
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "$(basename "$log"):"; sed 's/^/  /' "$log"; }
    done
    exit 1
}
# A portable program folder: the program keeps its data beside itself.
mkdir -p "$prog/FoodLib"
cp "$zelvora" "$prog/zelvora"

tray=
if [ -n "$fake_tray" ]; then
    xserver_start "$work" --tray "$fake_tray" || fail "no X server with a notification area"
    tray=1
else
    xserver_start "$work" || fail "no X server"
fi
on_exit 'for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done'
export ZELVORA_TIMING=1
unset DBUS_SESSION_BUS_ADDRESS

main_window() {
    local w
    for w in $(xdotool search --onlyvisible --name '^Zelvora$' 2>/dev/null); do
        xdotool getwindowgeometry "$w" 2>/dev/null | grep -q 'Geometry: 612x352' && { echo "$w"; return 0; }
    done
    return 1
}
splash_gone() { ! xdotool search --onlyvisible --name '^SplashForm$' >/dev/null 2>&1; }
mapped() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
unmapped() { ! mapped "$1"; }
focused() { [ "$(xdotool getwindowfocus)" = "$1" ]; }
root=$(($(xwininfo -root | sed -n "s/.*Window id: \(0x[0-9a-f]*\).*/\1/p"))) # decimal, as xdotool prints ids

start_window() { # <log>: a start that is to become the program on the folder
    (cd "$work" && exec "$prog/zelvora" >"$work/$1" 2>&1) &
    pids+=($!)
    app_pid=$!
    wait_for "the main window to appear" 30 main_window
    WIN=$(main_window)
    wait_for "the splash window to close" 10 splash_gone
    sleep 0.3
}

second_start() { # <what>: a start on the same folder hands over and ends at once with status 0
    local status=0
    timeout 20 "$prog/zelvora" >"$work/second.out" 2>"$work/second.err" || status=$?
    [ "$status" -eq 0 ] || fail "$1: the second start ended with status $status"
    [ ! -s "$work/second.out" ] || fail "$1: the second start wrote to stdout: $(cat "$work/second.out")"
    local said
    said=$(grep -v '^timing:\|^QStandardPaths:' "$work/second.err" || true)
    [ "$said" = "zelvora: handed over to the Zelvora already running on \"$prog\"" ] ||
        fail "$1: the second start said: $said"
}

step "the first start takes the folder"
start_window first.log
kill -0 "$app_pid" || fail "the first start ended"
[ -f "$prog/zelvora.lock" ] || fail "no zelvora.lock in the program folder"

step "a second start while the window is shown but has lost the focus"
xdotool windowfocus "$root"
wait_for "the focus to leave the window" 5 focused "$root"
# Without a window manager X grants a program's focus request only with a time later than the
# last change of focus; a pointer motion over the window gives the program such a time (a real
# desktop's window manager activates the window through _NET_ACTIVE_WINDOW instead).
xdotool mousemove --window "$WIN" 300 200
sleep 0.2
focused "$root" || fail "the pointer took the focus"
second_start "focus elsewhere"
wait_for "the window to take the focus" 10 focused "$WIN"
mapped "$WIN" || fail "the window is not mapped"
[ "$(grep -c 'shown for another start' "$work/first.log")" -eq 1 ] || fail "the program was not asked once"

if [ -n "$tray" ]; then
    step "a second start while the window is hidden to the tray"
    xdotool mousemove --window "$WIN" 580 92 click 1 # "To tray"
    wait_for "the window to hide to the tray" 10 unmapped "$WIN"
    second_start "hidden to the tray"
    wait_for "the window to come back" 10 main_window
    WIN=$(main_window) # a new native window: see MainWindow::present
    wait_for "the window to take the focus" 10 focused "$WIN"
    [ "$(grep -c 'shown for another start' "$work/first.log")" -eq 2 ] || fail "the program was not asked again"
else
    echo "(no fake notification area: the hidden window is not tried)"
fi

step "the command line reads beside the window and hands nothing over"
: >"$prog/dbunit.dat"
status=0
"$prog/zelvora" --export-csv - >"$work/export.out" 2>"$work/export.err" || status=$?
[ "$status" -eq 0 ] || fail "--export-csv beside the window: status $status, $(cat "$work/export.err")"
grep -q '^user,date,' "$work/export.out" || fail "--export-csv - wrote no header: $(cat "$work/export.out")"
[ "$(grep -c 'shown for another start' "$work/first.log")" -eq $((tray ? 2 : 1)) ] || fail "--export-csv asked for the window"

step "a program that was killed leaves a stale lock, which the next start takes over"
kill -9 "$app_pid"
wait "$app_pid" 2>/dev/null || true
[ -f "$prog/zelvora.lock" ] || fail "the killed program's lock file is gone (nothing stale was tested)"
wait_for "the killed window to go" 10 sh -c "! xdotool search --onlyvisible --name '^Zelvora$' | grep -q ."
start_window next.log
kill -0 "$app_pid" || fail "the start after the killed one ended"
[ "$(head -n1 "$prog/zelvora.lock")" = "$app_pid" ] || fail "the lock is not the new program's: $(head -n1 "$prog/zelvora.lock")"
second_start "after a takeover"
wait_for "the window to take the focus" 10 focused "$WIN"

echo "instance: all checks passed"
