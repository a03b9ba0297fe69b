#!/usr/bin/env bash
# The built window program, on an empty data folder of its own under Qt's offscreen platform, is
# sent SIGTERM once its database is open: it must end by itself within 3 seconds, with status 0,
# without a leak report and with its database closed (no -wal file left).
#   tests/App/quits-on-sigterm.sh PROGRAM LEAK_SUPPRESSIONS
set -euo pipefail
program="$1"
suppressions="$2"
work="$(mktemp -d)"
pid=""
cleanup() {
    [[ -n "$pid" ]] && kill -KILL "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home"

fail() {
    echo "quits-on-sigterm: $1" >&2
    cat "$work/output.txt" >&2 || true
    exit 1
}

# A private home, data folder and no session bus: the run never touches the user's data. Under
# tests/Platform/with-test-keyring.sh it keeps that script's throw-away home and private bus
# instead, so that the start-up reads a real keyring. Every proxy names a closed port on this
# machine, so that nothing it might ask leaves the computer.
home="$work/home"
bus="unix:path=$work/no-bus"
if [[ -n "${TALLISK_TEST_KEYRING:-}" ]]; then
    home="$HOME"
    bus="$DBUS_SESSION_BUS_ADDRESS"
fi
env -i PATH="/usr/bin:/bin" HOME="$home" XDG_CONFIG_HOME="$home/config" \
    XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home/run" \
    DBUS_SESSION_BUS_ADDRESS="$bus" \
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
# Let the start-up's reads and the first refresh get under way.
sleep 2

kill -TERM "$pid"
sent=$(date +%s%N)
status=""
while :; do
    if ! kill -0 "$pid" 2>/dev/null; then
        set +e
        wait "$pid"
        status=$?
        set -e
        break
    fi
    (( $(date +%s%N) - sent > 3000000000 )) && fail "still running 3 s after SIGTERM"
    sleep 0.05
done
took=$(( ($(date +%s%N) - sent) / 1000000 ))
pid=""
[[ "$status" -eq 0 ]] || fail "exit status $status"
grep -q "LeakSanitizer\|AddressSanitizer" "$work/output.txt" && fail "a sanitizer report"
[[ -e "$database-wal" ]] && fail "the database's -wal file stayed"
echo "quits-on-sigterm: ok, ended ${took} ms after SIGTERM"
