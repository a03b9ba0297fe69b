#!/usr/bin/env bash
# The built window program, on an empty data folder of its own under Qt's offscreen platform and
# with a real keyring (the private bus and keyring of tests/Platform/with-test-keyring.sh, which
# the start-up's first refresh reads), is sent SIGTERM once its database is open: it must end by
# itself with status 0 and without a leak report. Exit 77 (skipped) where dbus or GNOME Keyring is
# missing.
#   tests/App/quits-with-a-keyring.sh PROGRAM LEAK_SUPPRESSIONS
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [[ "${1:-}" != "--inside" ]]; then
    exec "$here/../Platform/with-test-keyring.sh" "$0" --inside "$@"
fi
program="$2"
suppressions="$3"
work="$(mktemp -d)"
pid=""
cleanup() {
    [[ -n "$pid" ]] && kill -KILL "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "quits-with-a-keyring: $1" >&2
    cat "$work/output.txt" >&2 || true
    exit 1
}

# The keyring's script gave a throw-away home and the bus; no system bus, and every proxy names a
# closed port on this machine, so that nothing the program might ask leaves the computer.
DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/no-bus" \
    http_proxy="http://127.0.0.1:9" https_proxy="http://127.0.0.1:9" \
    HTTPS_PROXY="http://127.0.0.1:9" ALL_PROXY="http://127.0.0.1:9" \
    TALLISK_DATA_DIR="$work/data" TALLISK_LANGUAGE=en TALLISK_NO_PROMPT=1 \
    QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
    LSAN_OPTIONS="suppressions=$suppressions" \
    "$program" >"$work/output.txt" 2>&1 &
pid=$!

database="$work/data/tallisk.sqlite"
for _ in $(seq 1 600); do
    [[ -e "$database-wal" ]] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before it was asked to"
    sleep 0.1
done
[[ -e "$database-wal" ]] || fail "the database was not opened within a minute"
# Let the start-up's first refresh read the keyring.
sleep 3

kill -TERM "$pid"
# Far past the program's own limit on its quit: a bound on a hang, not a measure of the quit.
for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "still running 30 s after SIGTERM"
set +e
wait "$pid"
status=$?
set -e
pid=""
[[ "$status" -eq 0 ]] || fail "exit status $status"
grep -q "LeakSanitizer\|AddressSanitizer" "$work/output.txt" && fail "a sanitizer report"
echo "quits-with-a-keyring: ok"
