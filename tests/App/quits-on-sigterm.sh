#!/usr/bin/env bash
# The built window program, on an empty data folder of its own under Qt's offscreen platform, is
# sent SIGTERM once its database is open: it must end by itself, its work stopped within the
# program's own limit (no "abandoned" line), with status 0, without a sanitizer report and with
# its database closed (no -wal file left). How long the exit takes after that limit (the leak
# check, on a loaded machine) is no fault: only a program still running a minute on has hung.
#   tests/App/quits-on-sigterm.sh PROGRAM LEAK_SUPPRESSIONS
set -euo pipefail
# shellcheck source=program-apart.sh
source "$(dirname "$0")/program-apart.sh"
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

program_apart "$work" "$work/data" "$suppressions" "$work/output.txt" "$program"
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
    (( $(date +%s%N) - sent > 60000000000 )) && fail "still running a minute after SIGTERM"
    sleep 0.05
done
took=$(( ($(date +%s%N) - sent) / 1000000 ))
pid=""
grep -q "work still running after .* is abandoned" "$work/output.txt" &&
    fail "work outlived the quit's limit"
[[ "$status" -eq 0 ]] || fail "exit status $status"
grep -q "Sanitizer\|runtime error:" "$work/output.txt" && fail "a sanitizer report"
[[ -e "$database-wal" ]] && fail "the database's -wal file stayed"
echo "quits-on-sigterm: ok, ended ${took} ms after SIGTERM"
