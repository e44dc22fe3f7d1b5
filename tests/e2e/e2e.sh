#!/usr/bin/env bash
# The whole program as a person uses it: a freshly laid-out program folder, the built program
# under its own window-manager-free X server, real mouse and keyboard events through xdotool, and
# the files it writes compared after each step.
#   e2e.sh <source dir> <build dir> <zelvora> <zelvora_dump> <foodlib_gen>
# A step that doesn't produce its effect fails with a message and a screenshot of the screen in
# <build dir>/e2e-failure.png. E2E_KEEP=1 keeps the program folder; E2E_SHOTS=<folder> keeps a
# screenshot of each step there.
set -euo pipefail
source "$(dirname "$0")/../support/xserver.sh" # never the caller's screen: the test starts its own

src=$(realpath "$1") build=$(realpath "$2") zelvora=$(realpath "$3") dump=$(realpath "$4") foodlib_gen=$(realpath "$5")
for f in "$zelvora" "$dump" "$foodlib_gen"; do
    [ -x "$f" ] || { echo "FAIL: $f is not built"; exit 1; }
done

for tool in xdotool import; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (script/bootstrap installs it)"; exit 1; }
done

rm -f "$build/e2e-failure.png"
work=$(mktemp -d "${TMPDIR:-/tmp}/zelvora-e2e.XXXXXX")
prog=$work/program
app_pid=

on_exit 'if [ -n "${E2E_KEEP:-}" ]; then echo "kept: $work"; else rm -rf "$work"; fi'
stop_program() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null || true
}

step() { echo "--- $*"; }
shot() { [ -z "${E2E_SHOTS:-}" ] || import -window root "$E2E_SHOTS/$1.png"; }

fail() {
    echo "FAIL: $*"
    if [ -n "${DISPLAY:-}" ]; then
        import -window root "$build/e2e-failure.png" 2>/dev/null && echo "screenshot: $build/e2e-failure.png"
    fi
    if [ -s "$work/app.log" ]; then
        echo "program output:"
        sed 's/^/  /' "$work/app.log"
    fi
    exit 1
}

# ---- the program folder, laid out as the layout script does
step "laying out the program folder"
if [ -x "$src/script/layout" ]; then
    "$src/script/layout" "$build" "$prog" >/dev/null
else
    mkdir -p "$prog/FoodLib"
    cp "$zelvora" "$prog/zelvora"
    [ -d "$src/assets/help" ] && cp -r "$src/assets/help" "$prog/help"
fi
# A small library of known titles, so the calculator's totals are known.
rm -f "$prog/FoodLib/food.lib"
"$foodlib_gen" "$src/tests/e2e/e2e-food.tsv" "$prog/FoodLib/food.lib"
rm -f "$prog/users.dat" "$prog/dbunit.dat" "$prog/zelvora.ini"

# ---- our own X server, on a display number it picks itself
step "starting Xvfb"
xserver_start "$work" || exit 1
on_exit stop_program
today=$(date +%F)

# ---- helpers that speak in the main window's coordinates
WIN=
main_window() {
    local w
    for w in $(xdotool search --onlyvisible --name '^Zelvora$' 2>/dev/null); do
        if xdotool getwindowgeometry "$w" 2>/dev/null | grep -q 'Geometry: 612x352'; then
            echo "$w"
            return 0
        fi
    done
    return 1
}
click() { xdotool mousemove --window "$WIN" "$1" "$2" click 1; sleep 0.15; }
right_click() { xdotool mousemove --window "$WIN" "$1" "$2" click 3; }
# type_into <x> <y> <text>: clicks an edit box, replaces its text by typing.
type_into() {
    click "$1" "$2"
    xdotool key ctrl+a BackSpace
    xdotool type --delay 15 "$3"
}
app_alive() { kill -0 "$app_pid" 2>/dev/null; }
file_changed() { [ "$(stat -c '%y %s %i' "$1" 2>/dev/null || echo none)" != "$2" ]; }
stamp() { stat -c '%y %s %i' "$1" 2>/dev/null || echo none; }
# Pictures of a part of the main window, to tell one frame's content from another's.
window_x() { xdotool getwindowgeometry "$WIN" | sed -n 's/.*Position: \([0-9]*\),.*/\1/p'; }
window_y() { xdotool getwindowgeometry "$WIN" | sed -n 's/.*Position: [0-9]*,\([0-9]*\).*/\1/p'; }
# colours <x> <y> <w> <h>: the number of distinct colours in that rectangle of the window
colours() {
    import -window root -crop "$3x$4+$(($(window_x) + $1))+$(($(window_y) + $2))" +repage "$work/crop.png" 2>/dev/null
    convert "$work/crop.png" -format %k info:
}
region_md5() {
    import -window root -crop "$3x$4+$(($(window_x) + $1))+$(($(window_y) + $2))" +repage "$work/region.png" 2>/dev/null
    convert "$work/region.png" rgb:- | md5sum | cut -d' ' -f1
}
users() { "$dump" users "$prog/users.dat"; }
days() { "$dump" days "$prog/dbunit.dat"; }
ini_has() { tr -d '\r' <"$prog/zelvora.ini" | grep -qxF "$1"; } # the file has CRLF lines
expect_lines() { # expect_lines <what> <expected> <actual>
    [ "$2" = "$3" ] || fail "$1: expected
$2
but found
$3"
}

# Navigation bar: page headers and entries (the bar is at 16,16; pictures centred at x 68).
open_page() { # open_page users|input|statistics
    case "$1" in
        users) click 68 33 ;;
        input) click 68 "$( [ "$current_page" = users ] && echo 244 || echo 68)" ;;
        statistics) click 68 279 ;;
    esac
    current_page=$1
    sleep 0.3 # the headers slide in five short timer steps
}
current_page=input

splash_gone() { ! xdotool search --onlyvisible --name '^SplashForm$' >/dev/null 2>&1; }
start_program() {
    cd "$prog"
    "$prog/zelvora" >>"$work/app.log" 2>&1 &
    app_pid=$!
    wait_for "the main window (612x352, named Zelvora) to appear" 20 main_window
    WIN=$(main_window)
    wait_for "the splash window to close" 10 splash_gone
    current_page=input
    sleep 0.3
}
close_program() {
    click 580 28                             # Close, closeButton at 568,16 25x25
    local end=$((SECONDS + 10)) status=0
    while app_alive; do
        [ "$SECONDS" -ge "$end" ] && fail "the program still runs 10s after the Close button"
        sleep 0.1
    done
    wait "$app_pid" || status=$?
    app_pid=
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

step "starting the program"
start_program

# ---- two profiles in the Users frame
step "Users: adding Ann Lee (female) and Bob Stone (male)"
open_page users
click 68 69                                  # "Users"
type_into 444 146 "Ann"                      # FirstName
type_into 444 186 "Lee"                      # LastName
click 390 96                                 # Female
s=$(stamp "$prog/users.dat")
click 316 250                                # Add
wait_for "users.dat to be written after adding Ann Lee" 5 file_changed "$prog/users.dat" "$s"
type_into 444 146 "Bob"
type_into 444 186 "Stone"
click 390 72                                 # Male
s=$(stamp "$prog/users.dat")
click 316 250
wait_for "users.dat to be written after adding Bob Stone" 5 file_changed "$prog/users.dat" "$s"
shot users
expect_lines "users.dat after adding two profiles" "Ann|Lee|1|2002-02-27
Bob|Stone|0|2002-02-27" "$(users)"

# ---- a day record for each through the input frame
# The input frame's boxes, in window coordinates: userBox, heightBox, weightBox, caloriesBox, the calculator button, Ok.
store_day() { # store_day <user> <height> <weight> <calories or empty to keep>
    type_into 276 74 "$1"                    # userBox
    type_into 228 144 "$2"
    type_into 228 188 "$3"
    [ -n "$4" ] && type_into 228 232 "$4"
    local s
    s=$(stamp "$prog/dbunit.dat")
    click 404 266
    wait_for "dbunit.dat to be written after Ok for $1" 5 file_changed "$prog/dbunit.dat" "$s"
}

step "Input: a day record for Ann Lee and one for Bob Stone"
open_page input
click 68 104                                 # "Input"
store_day "Ann Lee" 165 58.5 2100
store_day "Bob Stone" 182 80 2600
wait_for "zelvora.ini to hold the height history" 5 ini_has "Height=165,182"
ini_has "Weight=58.5,80" || fail "zelvora.ini lacks Weight=58.5,80: $(cat "$prog/zelvora.ini")"
ini_has "Calories=2100,2600" || fail "zelvora.ini lacks Calories=2100,2600: $(cat "$prog/zelvora.ini")"
ini_has "CurrentUser=Bob Stone" || fail "zelvora.ini lacks CurrentUser=Bob Stone: $(cat "$prog/zelvora.ini")"

# ---- the calculator: a real drag of a title into the daily menu, twice, and Ok
shot input
step "Calculator: dragging titles into the daily menu"
click 171 233                                # the calculator button beside caloriesBox
# libraryList starts at window 152,72 (rows 13 high, sorted); menuList at 344,56 193x169.
drag_title() { # drag_title <row>
    local y=$((72 + 7 + 13 * $1))
    xdotool mousemove --window "$WIN" 200 "$y"
    sleep 0.1
    xdotool mousedown 1
    sleep 0.1
    local x
    for x in 205 212 222 240 270 300 330 360 390 420; do
        xdotool mousemove --window "$WIN" "$x" "$((y + 10))"
        sleep 0.05
    done
    xdotool mousemove --window "$WIN" 440 120
    sleep 0.1
    xdotool mousemove --window "$WIN" 442 122
    sleep 0.1
    xdotool mouseup 1
    sleep 0.2
}
menu_before=$(region_md5 344 56 193 169)
drag_title 0                                 # "Apple, medium": 95 KCAL
menu_changed() { [ "$(region_md5 344 56 193 169)" != "$1" ]; }
wait_for "the daily menu to change after dragging 'Apple, medium'" 5 menu_changed "$menu_before"
menu_after_one=$(region_md5 344 56 193 169)
drag_title 1                                 # "Bread, one slice": 300 CAL
wait_for "the daily menu to change after dragging 'Bread, one slice'" 5 menu_changed "$menu_after_one"
shot calculator
click 512 269                                # Ok: back to the input frame with the total in caloriesBox

step "Input: storing a record with the calculator's total"
store_day "Ann Lee" 165 59 ""
expect_lines "dbunit.dat after three records (user, height, weight, calories, date)" \
"Ann Lee|165.00|58.50|2100.00|$today
Bob Stone|182.00|80.00|2600.00|$today
Ann Lee|165.00|59.00|95300.00|$today" "$(days | cut -d'|' -f1,2,3,7,8)"
days | awk -F'|' '$6 < 1000 || $6 > 1100 || $4 <= 0 { bad = 1 } END { exit bad }' \
    || fail "a stored record has an implausible ideal weight or density: $(days)"
# The histories follow the record on a thread of their own.
wait_for "zelvora.ini to hold Calories=2100,2600,95300" 5 ini_has "Calories=2100,2600,95300"

# ---- the records view, and clearing Ann Lee's records
step "View Records: listing and clearing Ann Lee's records"
click 68 156                                 # "View Records"
# recordsView is at window 152,104 385x169; the rows start below its header.
rows_colours() { colours 156 142 370 100; }
rows_shown() { [ "$(rows_colours)" -gt 4 ]; }
type_into 252 66 "Ann Lee"                   # userBox
wait_for "View Records to list Ann Lee's rows" 5 rows_shown
shot records
s=$(stamp "$prog/dbunit.dat")
right_click 300 160
popup_open() {
    local w
    for w in $(xdotool search --onlyvisible --class zelvora 2>/dev/null); do
        [ "$w" = "$WIN" ] && continue
        xdotool getwindowgeometry "$w" | grep -q 'Geometry: [0-9][0-9]' && return 0
    done
    return 1
}
wait_for "the records popup menu to open" 5 popup_open
xdotool mousemove_relative 30 10 click 1      # "Clear All Records"
wait_for "the confirmation box to appear" 5 xdotool search --onlyvisible --name '^Confirm$'
box=$(xdotool search --onlyvisible --name '^Confirm$' | head -n1)
xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
shot confirm
xdotool key --window "$box" y
wait_for "dbunit.dat to be written after confirming Clear All Records" 5 file_changed "$prog/dbunit.dat" "$s"
expect_lines "dbunit.dat after clearing Ann Lee's records" "Bob Stone|182.00|80.00|2600.00|$today" \
    "$(days | cut -d'|' -f1,2,3,7,8)"
[ "$(rows_colours)" -le 4 ] || fail "the records view still shows rows after clearing"
expect_lines "users.dat after clearing records (profiles stay)" "Ann|Lee|1|2002-02-27
Bob|Stone|0|2002-02-27" "$(users)"

# ---- the statistics
step "Graphics: the chart of Bob Stone"
panel_before=$(region_md5 128 16 433 281)
open_page statistics
click 68 139                                 # "Graphics"
panel_changed() { [ "$(region_md5 128 16 433 281)" != "$panel_before" ]; }
wait_for "the statistics frame to replace the records view" 5 panel_changed
type_into 248 278 "Bob Stone"                # userBox
click 541 279                                # dateBox's arrow: the date tree drops down
shot stats-tree
click 433 300                                # the year node, 2026: the year's averages
# The plot area, where the red bars of the real weight must appear.
red_pixels() {
    import -window root -crop "368x162+$(($(window_x) + 180))+$(($(window_y) + 81))" +repage "$work/plot.png" 2>/dev/null
    convert "$work/plot.png" -fuzz 25% -fill white -opaque red -fill black +opaque white -format '%[fx:int(mean*w*h)]' info:
}
chart_drawn() { [ "$(red_pixels)" -gt 50 ]; }
wait_for "the chart to show Bob Stone's bars for the year" 5 chart_drawn
shot stats
app_alive || fail "the program ended while showing the statistics"

step "Close"
close_program

# ---- a second run: the settings bring back the last user box text and the histories
step "second run: a record for the remembered user without touching the user box"
start_program
type_into 228 144 170
type_into 228 188 61
type_into 228 232 1800
s=$(stamp "$prog/dbunit.dat")
click 404 266                                # Ok
wait_for "dbunit.dat to be written by Ok in the second run" 5 file_changed "$prog/dbunit.dat" "$s"
expect_lines "dbunit.dat after the second run's record" "Bob Stone|182.00|80.00|2600.00|$today
Ann Lee|170.00|61.00|1800.00|$today" "$(days | cut -d'|' -f1,2,3,7,8)"
wait_for "zelvora.ini to hold Height=165,182,170" 5 ini_has "Height=165,182,170"
close_program
[ ! -e "$prog/zelvora.ini-journal" ] || fail "the history journal is left after closing: $(cat "$prog/zelvora.ini-journal")"
echo "PASS: profiles, day records, calculator drag, records view and clearing, statistics, close, restart"
