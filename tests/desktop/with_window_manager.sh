#!/bin/sh
# Runs a test program on a private X server (Xvfb) with a small window
# manager (openbox), so that focus, activation and window placement behave
# as on a desktop. Exits with 77 (skipped) when either cannot start.
#   with_window_manager.sh WIDTHxHEIGHT PROGRAM [ARGS...]
size="$1"; shift
for tool in Xvfb openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed (see scripts/debian-packages.txt)"
        exit 77
    fi
done
work=$(mktemp -d) || exit 1
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
wm=""
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "skipped: Xvfb did not start: $(cat "$work/xvfb.log")"
    exit 77
fi
DISPLAY=":$(cat "$work/display")"
export DISPLAY
# A private configuration home keeps the user's openbox settings out.
XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
# Give the window manager a moment to take over the screen.
sleep 1
if ! kill -0 "$wm" 2>/dev/null; then
    echo "skipped: openbox did not start: $(cat "$work/openbox.log")"
    exit 77
fi
QT_QPA_PLATFORM=xcb "$@"
