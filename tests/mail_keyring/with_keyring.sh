#!/bin/sh
# Runs a test program inside a private D-Bus session with a gnome-keyring
# daemon unlocked for it (a fresh home folder, so the user's keyrings are
# never touched). Without dbus-run-session or gnome-keyring-daemon the
# program runs as it is, and its keyring tests skip with a message.
if ! command -v dbus-run-session >/dev/null 2>&1 || ! command -v gnome-keyring-daemon >/dev/null 2>&1; then
    exec "$@"
fi
exec dbus-run-session -- sh -c '
    home=$(mktemp -d)
    export HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home"
    echo vitabrook-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    "$@"
    status=$?
    rm -rf "$home"
    exit $status' sh "$@"
