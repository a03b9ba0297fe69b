#!/usr/bin/env bash
# Times a cold `make test` as CI meets it: a fresh clone of the current commit in a temporary
# folder, two cores, and an empty compiler cache of its own. Prints the wall time and the size the
# cache grew to (what one full build needs), then removes everything it made.
# Only committed work is measured. Run it on a quiet machine: other builds lengthen the figure.
#   scripts/cold-build-time.sh [commit]     (default: HEAD)
# TALLISK_COLD_CORES picks the two cores (default 0,1), so two commits can be timed side by side.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$root" rev-parse "${1:-HEAD}")
cores=${TALLISK_COLD_CORES:-0,1}
if [[ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]]; then
    echo "note: uncommitted changes are not measured" >&2
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tallisk-cold-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
git clone --quiet --no-hardlinks "$root" "$scratch/src"
git -C "$scratch/src" checkout --quiet --detach "$commit"

export CCACHE_DIR="$scratch/ccache"
mkdir -p "$CCACHE_DIR"

# Wall time depends on what else the machine runs; processor time (user and system, of every
# compile and test) hardly does, so both are printed.
TIMEFORMAT='%R %U %S'
if ! { time (cd "$scratch/src" && taskset -c "$cores" make test >"$scratch/make.log" 2>&1); } \
    2>"$scratch/time"; then
    tail -n 40 "$scratch/make.log"
    echo "cold make test failed" >&2
    exit 1
fi
read -r wall user system <"$scratch/time"
seconds=${wall%.*}
cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%d", u + s }')

printf 'cold make test of %s: %d min %02d s on cores %s\n' "${commit:0:10}" $((seconds / 60)) \
    $((seconds % 60)) "$cores"
printf 'processor time: %d min %02d s (half of it: what two busy cores need at best)\n' \
    $((cpu / 60)) $((cpu % 60))
echo "compiler cache after it: $(du -sh "$CCACHE_DIR" | cut -f1)"
