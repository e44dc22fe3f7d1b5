#!/usr/bin/env bash
# The installed program: `cmake --install` into a temporary prefix, the program started from there
# under its own X server, one profile and one day record stored through its window, and the data
# found in the user's data folder ($XDG_DATA_HOME/zelvora), none of it in the prefix.
#   installed.sh <build dir> <zelvora_dump>
set -euo pipefail
source "$(dirname "$0")/../support/xserver.sh" # never the caller's screen: the test starts its own

build=$(realpath "$1") dump=$(realpath "$2")
for tool in xdotool xprop identify; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (script/bootstrap installs it)"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zelvora-install.XXXXXX")
prefix=$work/prefix
app_pid=
on_exit 'rm -rf "$work"'

fail() {
    echo "FAIL: $*"
    [ -s "$work/app.log" ] && sed 's/^/  program: /' "$work/app.log"
    exit 1
}
echo "--- cmake --install into a temporary prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/zelvora share/zelvora/help/zelvora.html share/zelvora/help/Images/about.gif \
         share/zelvora/FoodLib/food.lib share/applications/org.example.zelvora.desktop; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
for size in 48 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/org.example.zelvora.png
    [ "$(identify -format %wx%h "$icon" 2>/dev/null)" = "${size}x${size}" ] || fail "no ${size}x${size} icon at $icon"
done
listing() { find "$prefix" -printf '%p %s %T@\n' | sort; }
installed_files=$(listing)
entry() { sed -n "s/^$1=//p" "$prefix/share/applications/org.example.zelvora.desktop"; }
[ "$(entry Exec)" = zelvora ] && [ -x "$prefix/bin/$(entry TryExec)" ] || fail "the desktop entry does not start bin/zelvora"
[ "$(entry Icon)" = org.example.zelvora ] || fail "the desktop entry's icon is not the installed org.example.zelvora.png"

echo "--- starting the installed program under its own Xvfb"
xserver_start "$work" || exit 1
on_exit '[ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null'
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME"
data=$XDG_DATA_HOME/zelvora

main_window() {
    local w
    for w in $(xdotool search --onlyvisible --name '^Zelvora$' 2>/dev/null); do
        xdotool getwindowgeometry "$w" 2>/dev/null | grep -q 'Geometry: 612x352' && { echo "$w"; return 0; }
    done
    return 1
}
splash_gone() { ! xdotool search --onlyvisible --name '^SplashForm$' >/dev/null 2>&1; }
click() { xdotool mousemove --window "$WIN" "$1" "$2" click 1; sleep 0.15; }
type_into() { click "$1" "$2"; xdotool key ctrl+a BackSpace; xdotool type --delay 15 "$3"; }

(cd "$work" && exec "$prefix/bin/zelvora" >"$work/app.log" 2>&1) &
app_pid=$!
wait_for "the main window to appear" 20 main_window
WIN=$(main_window)
wait_for "the splash window to close" 10 splash_gone
sleep 0.3

cmp -s "$build/FoodLib/food.lib" "$data/FoodLib/food.lib" || fail "the starter food library was not copied to $data/FoodLib"
wm_class=$(xprop -id "$WIN" WM_CLASS)
grep -qF "\"$(entry StartupWMClass)\"" <<<"$wm_class" || fail "StartupWMClass=$(entry StartupWMClass) is not the window's $wm_class"

echo "--- a profile in the Users frame and a day record in the Input frame"
click 68 33                                  # the User profiles page
click 68 69                                  # "Users"
type_into 444 146 "Ann"
type_into 444 186 "Lee"
click 390 96                                 # Female
click 316 250                                # Add
wait_for "users.dat in $data" 5 test -s "$data/users.dat"
click 68 244                                 # the Input form page
click 68 104                                 # "Input"
type_into 276 74 "Ann Lee"
type_into 228 144 165
type_into 228 188 58.5
type_into 228 232 2100
click 404 266                                # Ok
wait_for "dbunit.dat in $data" 5 test -s "$data/dbunit.dat"

click 580 28                                 # Close
wait_for "the program to end after Close" 10 process_ended "$app_pid"
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"

[ "$("$dump" users "$data/users.dat" | cut -d'|' -f1-3)" = "Ann|Lee|1" ] || fail "users.dat: $("$dump" users "$data/users.dat")"
[ "$("$dump" days "$data/dbunit.dat" | cut -d'|' -f1-3)" = "Ann Lee|165.00|58.50" ] || fail "dbunit.dat: $("$dump" days "$data/dbunit.dat")"
tr -d '\r' <"$data/zelvora.ini" | grep -qx "CurrentUser=Ann Lee" || fail "zelvora.ini in $data lacks the current user"
[ "$(listing)" = "$installed_files" ] || fail "the program changed its installed folders:
$(diff <(echo "$installed_files") <(listing))"
stray=$(find "$work" -maxdepth 1 \( -name users.dat -o -name dbunit.dat -o -name zelvora.ini -o -name FoodLib \))
[ -z "$stray" ] || fail "the program wrote into its working folder: $stray"
echo "PASS: installed, started, data stored in $data"
