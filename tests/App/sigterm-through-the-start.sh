#!/usr/bin/env bash
# The built window program, started over a week of the benchmarks' world under Qt's offscreen
# platform, is sent SIGTERM at every half second of the first ten of its start, one start for
# each moment, four starts side by side. However early or late the signal comes (before its
# handler is set, while the database opens, during the first refresh and the pages' reads), the
# start must end without any sanitizer report, and within a minute: the program's own quit limit
# is 2.5 s, so only a hang gets that far. How long a start takes under the load is no fault.
#   tests/App/sigterm-through-the-start.sh PROGRAM LEAK_SUPPRESSIONS WORLD_WRITER
set -euo pipefail
# shellcheck source=program-apart.sh
source "$(dirname "$0")/program-apart.sh"
program="$1"
suppressions="$2"
writer="$3"
work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    for file in "$work"/*/pid; do
        [[ -e "$file" ]] && kill -KILL "$(cat "$file")" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

"$writer" "$work/world.sqlite" 7

# One start, SIGTERM after $1 seconds; its output in $work/$1/output.txt, its verdict in
# $work/$1/verdict (empty: no fault).
start_and_stop() {
    # A start runs in a subshell of its own, which must not clean up for the whole test.
    trap - EXIT
    local after="$1" home="$work/$1"
    mkdir -p "$home/home" "$home/data"
    cp "$work/world.sqlite" "$home/data/tallisk.sqlite"
    program_apart "$home" "$home/data" "$suppressions" "$home/output.txt" "$program"
    local pid=$!
    echo "$pid" >"$home/pid"
    sleep "$after"
    kill -TERM "$pid" 2>/dev/null || true
    local sent
    sent=$(date +%s)
    while kill -0 "$pid" 2>/dev/null; do
        if (( $(date +%s) - sent > 60 )); then
            kill -KILL "$pid" 2>/dev/null || true
            echo "still running a minute after SIGTERM" >"$home/verdict"
            return
        fi
        sleep 0.1
    done
    local status=0
    wait "$pid" || status=$?
    # 143: the signal came before the program set its handler, and ended it as it ends any program.
    if [[ "$status" -ne 0 && "$status" -ne 143 ]]; then
        echo "exit status $status" >"$home/verdict"
    elif grep -q "Sanitizer\|runtime error:" "$home/output.txt"; then
        echo "a sanitizer report" >"$home/verdict"
    else
        : >"$home/verdict"
    fi
}

moments=()
for tenth in $(seq 5 5 100); do moments+=("$((tenth / 10)).$((tenth % 10))"); done
failed=0
for ((first = 0; first < ${#moments[@]}; first += 4)); do
    batch=("${moments[@]:first:4}")
    pids=()
    for after in "${batch[@]}"; do
        start_and_stop "$after" &
        pids+=($!)
    done
    wait "${pids[@]}"
    pids=()
    for after in "${batch[@]}"; do
        verdict="$(cat "$work/$after/verdict" 2>/dev/null || echo "no verdict")"
        if [[ -n "$verdict" ]]; then
            echo "sigterm-through-the-start: SIGTERM ${after} s into the start: $verdict" >&2
            cat "$work/$after/output.txt" >&2 || true
            failed=1
        fi
    done
done
(( failed == 0 )) || exit 1
echo "sigterm-through-the-start: ok, ${#moments[@]} starts each ended by SIGTERM"
