#!/usr/bin/env bash
# Runs a test program against a Secret Service of its own: a private session bus
# (dbus-run-session) and a GNOME Keyring whose login keyring is made and unlocked for the run, in a
# throw-away home, so the user's keyring is never touched. Exit 77 (skipped) where either program
# is missing or the keyring does not come up.
set -euo pipefail

if [[ "${1:-}" != "--inside" ]]; then
    for tool in dbus-run-session dbus-send gnome-keyring-daemon; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
    exec dbus-run-session -- "$0" --inside "$@"
fi
shift

home=$(mktemp -d)
keyring_pid=
cleanup() {
    [[ -n "$keyring_pid" ]] && kill "$keyring_pid" 2>/dev/null && wait "$keyring_pid" 2>/dev/null
    rm -rf "$home"
}
trap cleanup EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config"
export XDG_RUNTIME_DIR="$home/run"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

# The password on standard input creates the login keyring unlocked.
printf 'test-keyring' | gnome-keyring-daemon --foreground --unlock --components=secrets \
    >"$home/keyring.log" 2>&1 &
keyring_pid=$!

owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
        grep -q 'boolean true'
}
for _ in $(seq 100); do
    owned && break
    sleep 0.1
done
if ! owned; then
    echo "skipped: the keyring did not start"
    cat "$home/keyring.log"
    exit 77
fi

export TALLISK_TEST_KEYRING=1
"$@"
