#!/usr/bin/env bash
# Times a cold build as CI meets it: a fresh clone of a commit in a temporary folder, pinned to two
# cores with two jobs, and no compiler cache at all. Prints the build's time (the test build's
# ninja log, first step to last), the tests' time (CTest's own total), the whole run's wall time,
# and the processor time of everything it ran: load from other work on the machine lengthens the
# wall times far more than it changes that figure.
#   scripts/cold-build-time.sh [--ci] [commit]     (default: HEAD)
#   --ci  time .ci/run (make test, then make fuzz-check) instead of make test alone
# TALLISK_COLD_CORES picks the two cores (default 0,1), so two commits can be timed side by side;
# TALLISK_COLD_KEEP=1 keeps the clone and its logs (their folder is printed). Only committed work
# is measured.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
what="make test"
if [[ "${1:-}" == "--ci" ]]; then
    what=".ci/run"
    shift
fi
commit=$(git -C "$root" rev-parse "${1:-HEAD}")
cores=${TALLISK_COLD_CORES:-0,1}
if [[ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]]; then
    echo "note: uncommitted changes are not measured" >&2
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tallisk-cold-XXXXXX")
if [[ "${TALLISK_COLD_KEEP:-}" == 1 ]]; then
    echo "clone and logs in $scratch"
else
    trap 'rm -rf "$scratch"' EXIT
fi
git clone --quiet --no-hardlinks "$root" "$scratch/src"
git -C "$scratch/src" checkout --quiet --detach "$commit"

# make test and .ci/run read JOBS; nothing is served from a compiler cache.
export CCACHE_DISABLE=1 JOBS=2
status=0
(cd "$scratch/src" && /usr/bin/time -o "$scratch/time" -f '%e %U %S' \
    taskset -c "$cores" $what >"$scratch/make.log" 2>&1) || status=$?
if [[ $status -ne 0 ]]; then
    tail -n 40 "$scratch/make.log"
    echo "cold $what failed; the figures below stop where it did" >&2
fi

minutes() { awk -v s="$1" 'BEGIN { printf "%d min %02d s", s / 60, s % 60 }'; }
# First start to last end of a ninja log, in seconds.
span() { awk 'NR > 1 { if (min == "" || $1 < min) min = $1; if ($2 > max) max = $2 }
              END { printf "%d", (max - min) / 1000 }' "$1"; }

read -r wall user system < <(tail -n 1 "$scratch/time")
tests=$(sed -n 's/^Total Test time (real) = *\([0-9.]*\) sec$/\1/p' "$scratch/make.log" | head -n 1)
printf 'cold %s of %s on cores %s: %s\n' "$what" "${commit:0:10}" "$cores" "$(minutes "${wall%.*}")"
printf '  build (build/test): %s\n' "$(minutes "$(span "$scratch/src/build/test/.ninja_log")")"
printf '  tests: %s\n' "$(minutes "${tests:-0}")"
if [[ -f "$scratch/src/build/fuzz-check/.ninja_log" ]]; then
    printf '  fuzz-check build: %s\n' "$(minutes "$(span "$scratch/src/build/fuzz-check/.ninja_log")")"
fi
printf '  processor time (user + system): %s (user %s, system %s)\n' \
    "$(minutes "$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')")" \
    "$(minutes "${user%.*}")" "$(minutes "${system%.*}")"
exit "$status"
