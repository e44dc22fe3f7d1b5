# An X server of the test's own, for the scripts that drive the real program; sourced, not run.
#
#   source tests/support/xserver.sh
#   on_exit 'rm -rf "$work"'                 # run at exit, the last registered first
#   xserver_start "$work" [--wm] [--size 1024x768x24] [--tray <command...>]
#   on_exit stop_program                     # so it runs before the server goes
#   wait_for <what> <seconds> <command...>   # polls; the script's own fail() when time is up
#
# xserver_start starts Xvfb on a display number it picks itself (-displayfd), waits until it takes
# clients and exports DISPLAY with an environment in which Qt uses it (xcb, a private runtime
# folder, no Wayland, no platform theme). --wm adds openbox with a configuration of its own, so
# windows are managed and focused as on a desktop and no key is bound by the window manager;
# --tray starts a command that owns the notification area and prints "ready" once it does. Both
# stay out by default: a bare X server gives the focus only to whoever asks for it. Their logs,
# xvfb.log, openbox.log and tray.log, are left in the work folder.
# The caller's own screen is never used: DISPLAY is unset as the file is sourced.

unset DISPLAY

# ---- things to do at exit, the last registered first, each whatever the others did
_on_exit=()
on_exit() { _on_exit=("$*" "${_on_exit[@]}"); }
_run_on_exit() {
    local status=$? hook
    for hook in "${_on_exit[@]}"; do eval "$hook" || true; done
    return "$status"
}
trap _run_on_exit EXIT

# poll <seconds> <command...>: runs the command every 0.1 s until it succeeds; 1 after the time.
poll() {
    local end=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -ge "$end" ] && return 1
        sleep 0.1
    done
}
# wait_for <what> <seconds> <command...>: poll, and the calling script's fail when the time is up.
wait_for() { poll "$2" "${@:3}" || fail "$1 (waited ${2}s)"; }
# process_ended <pid>: for poll and wait_for.
process_ended() { ! kill -0 "$1" 2>/dev/null; }
_xserver_wait() { poll "$2" "${@:3}" || { echo "FAIL: $1 (waited ${2}s)" >&2; return 1; }; }

_xserver_pids=()

xserver_start() { # xserver_start <work folder> [--wm] [--size WxHxDepth] [--tray <command...>]
    local work=$1 wm= size=1024x768x24 fd
    shift
    local tray=()
    while [ $# -gt 0 ]; do
        case "$1" in
            --wm) wm=1 ;;
            --size) shift; size=$1 ;;
            --tray) shift; tray=("$@"); break ;;
            *) echo "xserver_start: unknown option $1" >&2; return 2 ;;
        esac
        shift
    done
    local tool
    for tool in Xvfb xdpyinfo xprop ${wm:+openbox}; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (script/bootstrap installs it)" >&2; return 1; }
    done
    on_exit xserver_stop

    exec {fd}>"$work/display"
    # -noreset: a client that connects and goes (the probe below) must not reset the server under
    # the next one.
    Xvfb -displayfd "$fd" -screen 0 "$size" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    _xserver_pids+=($!)
    exec {fd}>&-
    _xserver_wait "Xvfb to report its display" 10 test -s "$work/display" || return 1
    export DISPLAY=":$(head -n1 "$work/display")"
    _xserver_wait "Xvfb to accept clients on $DISPLAY" 10 xdpyinfo || return 1
    export QT_QPA_PLATFORM=xcb
    export XDG_RUNTIME_DIR=$work/runtime && mkdir -m 700 -p "$XDG_RUNTIME_DIR"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME

    if [ -n "$wm" ]; then
        # No key or mouse bindings and a new window focused: every key goes to the program.
        cat >"$work/openbox.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <keyboard></keyboard>
  <mouse></mouse>
</openbox_config>
EOF
        openbox --sm-disable --config-file "$work/openbox.xml" >"$work/openbox.log" 2>&1 &
        _xserver_pids+=($!)
        _xserver_wait "openbox to manage $DISPLAY" 10 _xserver_wm_running || return 1
    fi
    if [ ${#tray[@]} -gt 0 ]; then
        "${tray[@]}" >"$work/tray.out" 2>"$work/tray.log" &
        _xserver_pids+=($!)
        _xserver_wait "the notification area" 5 grep -qx ready "$work/tray.out" || return 1
    fi
}

# A window manager that follows the EWMH names itself on the root window.
_xserver_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# Ends the tray, the window manager and the server, the last started first.
xserver_stop() {
    local i
    for ((i = ${#_xserver_pids[@]} - 1; i >= 0; i--)); do
        kill "${_xserver_pids[i]}" 2>/dev/null || true
        wait "${_xserver_pids[i]}" 2>/dev/null || true
    done
    _xserver_pids=()
}
