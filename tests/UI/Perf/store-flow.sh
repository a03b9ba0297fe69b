#!/usr/bin/env bash
# The performance run's store flow in the built program, on an X server of its own (Xvfb), over an
# empty data folder: the report holds the header, the idle scene and the eight store switches in
# order, and the program quits by itself. Skipped (77) where xvfb-run is missing.
#   tests/UI/Perf/store-flow.sh PROGRAM
set -euo pipefail
program="$1"
command -v xvfb-run >/dev/null || exit 77
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"

# A private home and data folder: the run never touches the user's data or preferences. Leaks are
# the unit tests' to find; the display libraries keep caches until the process ends.
env -i PATH="/usr/bin:/bin" HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" \
    XDG_DATA_HOME="$work/home/data" XDG_STATE_HOME="$work/home/state" \
    TALLISK_DATA_DIR="$work/data" TALLISK_LANGUAGE=fr TALLISK_NO_PROMPT=1 \
    ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=xcb \
    TALLISK_PERF="$work/perf.txt" TALLISK_PERF_ONLY=store \
    timeout 180 xvfb-run -a -s "-screen 0 1600x1200x24" "$program" >"$work/output.txt" 2>&1 || {
    echo "store-flow: the program did not end by itself" >&2
    cat "$work/output.txt" >&2
    exit 1
}

mapfile -t lines <"$work/perf.txt"
fail() {
    echo "store-flow: $1" >&2
    printf '%s\n' "${lines[@]}" >&2
    exit 1
}
[[ ${#lines[@]} -eq 10 ]] || fail "expected 10 lines, got ${#lines[@]}"
[[ "${lines[0]}" == *" une image toutes les 16.7 ms" ]] || fail "header: ${lines[0]}"
[[ "${lines[1]}" == "Repos : "* ]] || fail "idle scene: ${lines[1]}"
for n in 1 2 3 4; do
    play="${lines[$((2 * n))]}"
    back="${lines[$((2 * n + 1))]}"
    [[ "$play" == "Passer à Google Play ($n) : image la plus longue "* ]] || fail "line: $play"
    [[ "$back" == "Revenir à l'App Store ($n) : image la plus longue "* ]] || fail "line: $back"
done
echo "store-flow: ok"
