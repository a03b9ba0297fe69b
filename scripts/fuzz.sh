#!/usr/bin/env bash
# Runs one fuzz program of `make fuzz` for a while, seeded with the recorded inputs of its reader
# (fuzz/seeds/<Program> when it has a folder there; a store reader's also the recorded store answers,
# its whole current page among them; and the inputs that once broke its promises,
# fuzz/findings/<Program>) and given its store's dictionary. The corpus it grows and any failing input
# go to a fresh scratch folder, named on the first line of output; the last lines give the run count
# ("Done N runs").
#   scripts/fuzz.sh FuzzPlaySearch [seconds, default 120]
# With --replay, runs a built fuzz program (the test build's, or one of `make fuzz`) once over each
# of those inputs instead, and fails at the first that breaks a promise: CTest's replay of it.
#   scripts/fuzz.sh --replay build/test/fuzz/FuzzPlaySearch
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
replay=false
if [[ "${1:-}" == "--replay" ]]; then
    replay=true
    program=${2:?usage: scripts/fuzz.sh --replay <built fuzz program>}
    name=$(basename "$program")
else
    name=${1:?usage: scripts/fuzz.sh <FuzzProgram> [seconds]}
    seconds=${2:-120}
    program=$root/build/fuzz/fuzz/$name
    [[ -x "$program" ]] || { echo "no $program: run make fuzz first" >&2; exit 1; }
fi

seeds=()
[[ -d "$root/fuzz/seeds/$name" ]] && seeds+=("$root/fuzz/seeds/$name")
store=$root/tests/fixtures/StoreAccess
case $name in
    FuzzPlayReportFile) dictionary=(-dict="$root/fuzz/play.dict") ;;
    FuzzPlay*) dictionary=(-dict="$root/fuzz/play.dict") seeds+=("$store") ;;
    FuzzAppStore* | FuzzITunes* | FuzzAppleHints)
        dictionary=(-dict="$root/fuzz/appstore.dict") seeds+=("$store") ;;
    FuzzImage*) dictionary=(-dict="$root/fuzz/image.dict") ;;
    FuzzDeveloperCatalogue) dictionary=(-dict="$root/fuzz/catalogue.dict") ;;
    *) dictionary=() ;;
esac
((${#seeds[@]})) || seeds=("$store")
[[ -d "$root/fuzz/findings/$name" ]] && seeds+=("$root/fuzz/findings/$name")

if $replay; then
    # Every file, in a fixed order, so that a failure names the same input on every machine.
    mapfile -d '' inputs < <(find "${seeds[@]}" -type f -print0 | sort -z)
    exec "$program" "${inputs[@]}"
fi

# Without -max_len the fuzzer cuts every input at 1 MiB, and whole store pages are larger: the limit
# is the largest seed, and never below the fuzzer's own floor of 4096 bytes. A reader that refuses
# any input past a size of its own (the property lists of PropertyList::kLargestAnswer, an import
# file of AstroImport::kMaxBytes) is given inputs up to one byte past it, the least it refuses
# for its size alone, and no longer ones.
largest=$(find "${seeds[@]}" -type f -printf '%s\n' | sort -n | tail -n 1)
max_len=$((${largest:-0} > 4096 ? ${largest:-0} : 4096))
case $name in
    FuzzAppleHints) bound=$((128 * 1024)) ;;
    FuzzAstroImport) bound=$((20 * 1024 * 1024)) ;;
    *) bound= ;;
esac
[[ -n "$bound" ]] && ((max_len > bound + 1)) && max_len=$((bound + 1))

corpus=$(mktemp -d "${TMPDIR:-/tmp}/$name.XXXXXX")
echo "corpus and findings: $corpus (inputs up to $max_len bytes)"
"$program" -max_total_time="$seconds" -max_len="$max_len" -artifact_prefix="$corpus/" \
    "${dictionary[@]}" "$corpus" "${seeds[@]}"
