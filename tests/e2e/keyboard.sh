#!/usr/bin/env bash
# A whole day with the keyboard alone: the built program under its own X server with a window
# manager (which gives the new window the focus, as a desktop does), every step made with keys
# through xdotool and never a pointer event, and the files it writes compared after each step.
#   keyboard.sh <source dir> <build dir> <zelvora> <zelvora_dump> <foodlib_gen>
# A step that doesn't produce its effect fails with a message and a screenshot in
# <build dir>/keyboard-failure.png. E2E_KEEP=1 keeps the work folder. FOCUS_SHOTS=<folder> saves
# there the window with the focus marks the steps show (docs/focus-*.png are made so).
set -euo pipefail
source "$(dirname "$0")/../support/xserver.sh" # never the caller's screen: the test starts its own

src=$(realpath "$1") build=$(realpath "$2") zelvora=$(realpath "$3") dump=$(realpath "$4") foodlib_gen=$(realpath "$5")
for f in "$zelvora" "$dump" "$foodlib_gen"; do
    [ -x "$f" ] || { echo "FAIL: $f is not built"; exit 1; }
done
for tool in xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (script/bootstrap installs it)"; exit 1; }
done

rm -f "$build/keyboard-failure.png"
work=$(mktemp -d "${TMPDIR:-/tmp}/zelvora-keys.XXXXXX")
prog=$work/program
app_pid=
on_exit 'if [ -n "${E2E_KEEP:-}" ]; then echo "kept: $work"; else rm -rf "$work"; fi'

step() { echo "--- $*"; }
fail() {
    echo "FAIL: $*"
    if [ -n "${DISPLAY:-}" ]; then
        import -window root "$build/keyboard-failure.png" 2>/dev/null && echo "screenshot: $build/keyboard-failure.png"
    fi
    [ -s "$work/app.log" ] && sed 's/^/  program: /' "$work/app.log"
    exit 1
}
step "laying out the program folder"
"$src/script/layout" "$build" "$prog" >/dev/null
rm -f "$prog/FoodLib/food.lib" "$prog/users.dat" "$prog/dbunit.dat" "$prog/zelvora.ini"
"$foodlib_gen" "$src/tests/e2e/e2e-food.tsv" "$prog/FoodLib/food.lib" # known titles, known totals

step "starting Xvfb with a window manager"
xserver_start "$work" --wm || exit 1
on_exit '[ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null'
today=$(date +%F)

# ---- keys, and what the window shows
main_window() {
    local w
    for w in $(xdotool search --onlyvisible --name '^Zelvora$' 2>/dev/null); do
        xdotool getwindowgeometry "$w" 2>/dev/null | grep -q 'Geometry: 612x352' && { echo "$w"; return 0; }
    done
    return 1
}
focused_window() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# Keys go to whatever has the focus, as a person's do: never sent to a window of the test's choice.
keys() { xdotool key --delay 80 "$@"; sleep 0.25; }
tabs() { local i; for ((i = 0; i < $1; i++)); do keys "${2:-Tab}"; done; }
type_text() { xdotool type --delay 30 "$1"; sleep 0.2; }
replace_text() { keys ctrl+a BackSpace; type_text "$1"; }
window_origin() { xdotool getwindowgeometry "$WIN" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p'; }
grab() { # grab <file> [<w> <h> <x> <y>]: the window, or a part of it, as a picture
    local x0 y0
    read -r x0 y0 < <(window_origin)
    import -window root -crop "${2:-612}x${3:-352}+$((x0 + ${4:-0}))+$((y0 + ${5:-0}))" +repage "$1" 2>/dev/null
}
region_md5() { grab "$work/region.png" "$@" && convert "$work/region.png" rgb:- | md5sum | cut -d' ' -f1; }
region_changed() { [ "$(region_md5 "${@:2}")" != "$1" ]; }
focus_shot() { [ -z "${FOCUS_SHOTS:-}" ] || grab "$FOCUS_SHOTS/focus-$1.png"; }
stamp() { stat -c '%y %s %i' "$1" 2>/dev/null || echo none; }
file_changed() { [ "$(stamp "$1")" != "$2" ]; }
users() { "$dump" users "$prog/users.dat"; }
days() { "$dump" days "$prog/dbunit.dat" | cut -d'|' -f1,2,3,7,8; } # user, height, weight, calories, date
expect_lines() { # expect_lines <what> <expected> <actual>
    [ "$2" = "$3" ] || fail "$1: expected
$2
but found
$3"
}
splash_gone() { ! xdotool search --onlyvisible --name '^SplashForm$' >/dev/null 2>&1; }
popup_shown() { # a window of the program's besides the main window: a menu, a drop-down, a dialog
    local w
    for w in $(xdotool search --onlyvisible --class zelvora 2>/dev/null); do
        [ "$w" != "$WIN" ] && return 0
    done
    return 1
}

step "starting the program"
(cd "$prog" && exec "$prog/zelvora" >"$work/app.log" 2>&1) &
app_pid=$!
wait_for "the main window (612x352, named Zelvora) to appear" 20 main_window
WIN=$(main_window)
wait_for "the splash window to close" 10 splash_gone
wait_for "the main window to have the keyboard focus" 10 focused_window "$WIN"
sleep 0.3

# ---- Users: Ctrl+1 puts the keys in the profile list; then Edit, Delete, Add, the gender, the fields
step "Users: a profile for Ann Lee, female, born 14 Mar 1990"
keys ctrl+1
tabs 4                                       # Edit, Delete, Add, Male
keys Down                                    # Female
tabs 1
type_text "Ann"
focus_shot input-box
tabs 1
type_text "Lee"
tabs 1                                       # the birth date's day
type_text "14"                               # the day, then the month is next
keys Up                                      # Feb -> Mar
tabs 1
type_text "1990"
tabs 6 shift+Tab                             # back over the date, the names and the gender to Add
s=$(stamp "$prog/users.dat")
keys space
wait_for "users.dat to be written after Add" 5 file_changed "$prog/users.dat" "$s"
expect_lines "users.dat after Add" "Ann|Lee|1|1990-03-14" "$(users)"

# ---- Input: Ctrl+2 puts the keys in the user box; Return in a box stores as "Ok" does
step "Input: a day record for Ann Lee, stored with Return"
keys ctrl+2
replace_text "Ann Lee"
tabs 2                                       # over the date box, which holds today
type_text "165"
tabs 1
type_text "58.5"
tabs 1
type_text "2100"
s=$(stamp "$prog/dbunit.dat")
keys Return
wait_for "dbunit.dat to be written after Return" 5 file_changed "$prog/dbunit.dat" "$s"
expect_lines "dbunit.dat after the first record" "Ann Lee|165.00|58.50|2100.00|$today" "$(days)"
tabs 2                                       # Reset, Ok
focus_shot button-ok

# ---- Calculator: Return carries the marked title into the menu, Delete takes an entry out
step "Calculator: a menu by keys, and its total into the input frame"
keys ctrl+4                                  # the keys in the library, its first title marked
menu_area=(193 169 344 56)                   # menuList, in window coordinates
menu_before=$(region_md5 "${menu_area[@]}")
keys Return                                  # "Apple, medium": 95 KCAL
wait_for "the daily menu to show the first title" 5 region_changed "$menu_before" "${menu_area[@]}"
keys Down Return Return                      # "Bread, one slice" twice: 300 CAL each
tabs 4                                       # +, -, Edit, the menu
keys End Delete                              # the second bread goes again
tabs 1                                       # Ok
keys space                                   # back in the input frame, the keys in the calories box
s=$(stamp "$prog/dbunit.dat")
keys Return
wait_for "dbunit.dat to be written with the calculator's total" 5 file_changed "$prog/dbunit.dat" "$s"
expect_lines "dbunit.dat after the calculator's total" "Ann Lee|165.00|58.50|2100.00|$today
Ann Lee|165.00|58.50|95300.00|$today" "$(days)"
# The histories follow the record on a thread of their own.
ini_has() { tr -d '\r' <"$prog/zelvora.ini" | grep -qxF "$1"; } # the file has CRLF lines
wait_for "zelvora.ini to hold Calories=2100,95300" 5 ini_has "Calories=2100,95300"

# ---- View Records: both records listed; Shift+F10 opens the menu, "Export Records..." the file dialog
step "View Records: the records, and an export through the menu and the file dialog"
keys ctrl+3                                  # the user box, preset to Ann Lee
rows=(370 30 4 40)                           # the first two rows of recordsView
rows_shown() { [ "$(grab "$work/rows.png" "${rows[@]}" && convert "$work/rows.png" -format %k info:)" -gt 4 ]; }
wait_for "the records view to list Ann Lee's records" 5 rows_shown
tabs 1                                       # the records list
keys shift+F10
wait_for "the records menu to open" 5 popup_shown
keys Down Down Return                        # "Clear All Records", "Export Records..."
wait_for "the export's file dialog to open" 10 xdotool search --onlyvisible --name '^Export Records$'
sleep 0.5
mkdir -p "$work/exports"
replace_text "$work/exports/ann.csv"         # the file name box has the keys
keys Return
wait_for "the export file to be written" 10 test -s "$work/exports/ann.csv"
wait_for "the file dialog to close" 5 sh -c "! xdotool search --onlyvisible --name '^Export Records\$' | grep -q ."
csv=$(tr -d '\r' <"$work/exports/ann.csv")
[ "$(head -n1 <<<"$csv")" = "user,date,height_cm,weight_kg,ideal_weight_kg,fat_percent,density_kg_m3,calories" ] ||
    fail "the export's header: $(head -n1 <<<"$csv")"
expect_lines "the export's records (user, date, height, weight, calories)" "Ann Lee,$today,165,58.5,2100
Ann Lee,$today,165,58.5,95300" "$(tail -n +2 <<<"$csv" | cut -d, -f1-4,8)"
(cd "$prog" && "$prog/zelvora" --export-csv "$work/exports/command.csv" --user "Ann Lee" >/dev/null 2>&1) ||
    fail "--export-csv beside the window failed"
cmp -s "$work/exports/ann.csv" "$work/exports/command.csv" ||
    fail "the window's export differs from the command line's: $(diff "$work/exports/command.csv" "$work/exports/ann.csv")"

# ---- Graphics: the date tree by keys: F4 drops it down, Down to the year, Return picks it
step "Graphics: the year's chart, chosen in the date tree"
plot=(368 162 180 81)
keys ctrl+5                                  # the user box, preset to Ann Lee
tabs 1                                       # the date box
sleep 0.3
plot_before=$(region_md5 "${plot[@]}")       # no date picked: no bars
keys F4
wait_for "the date tree to drop down" 5 popup_shown
keys Down Return                             # the first year
red_pixels() {
    grab "$work/plot.png" "${plot[@]}"
    convert "$work/plot.png" -fuzz 25% -fill white -opaque red -fill black +opaque white -format '%[fx:int(mean*w*h)]' info:
}
chart_drawn() { [ "$(red_pixels)" -gt 50 ]; }
wait_for "the chart to show the year's bars" 5 chart_drawn
region_changed "$plot_before" "${plot[@]}" || fail "the chart showed the bars before the year was picked"

# ---- Trend: Tab to the period box; Home picks "Last 30 days"
step "Trend: another period by keys"
trend=(429 250 128 16)                       # the trend chart, where the statistics chart was
charts_before=$(region_md5 "${trend[@]}")
keys ctrl+6
wait_for "the trend frame to replace the statistics" 5 region_changed "$charts_before" "${trend[@]}"
sleep 0.5
trend_before=$(region_md5 "${trend[@]}")
tabs 1                                       # the period box
keys Home
wait_for "the trend chart to show the last 30 days" 5 region_changed "$trend_before" "${trend[@]}"

# ---- the navigation bar and the window buttons by Tab, and Close by Space
step "the navigation bar and the window buttons by Tab; Close by Space"
keys ctrl+2
tabs 7 shift+Tab                             # tray, minimise, Close, About, Help, Statistics, the open entry
focus_shot navigation-entry
tabs 1                                       # the Statistics header
focus_shot navigation-header
tabs 3                                       # Help, About, Close
focus_shot window-button
keys space
wait_for "the program to end after Space on Close" 10 process_ended "$app_pid"
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
expect_lines "users.dat at the end" "Ann|Lee|1|1990-03-14" "$(users)"
[ "$(days | wc -l)" -eq 2 ] || fail "dbunit.dat changed after the records: $(days)"
ini_has "CurrentUser=Ann Lee" || fail "zelvora.ini lacks CurrentUser=Ann Lee"
echo "PASS: profile, input, calculator, records and export, graphics, trend, close: all by keyboard"
