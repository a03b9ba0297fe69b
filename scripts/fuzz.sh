#!/usr/bin/env bash
# Runs one fuzz program of `make fuzz` for a while, seeded with the recorded inputs of its reader
# (fuzz/seeds/<Program> when it has a folder there, else the recorded store answers) and given its
# store's dictionary. The corpus it grows and any failing input go to a fresh scratch folder, named
# on the first line of output; the last lines give the run count ("Done N runs").
#   scripts/fuzz.sh FuzzPlaySearch [seconds, default 120]
set -euo pipefail

name=${1:?usage: scripts/fuzz.sh <FuzzProgram> [seconds]}
seconds=${2:-120}
root=$(cd "$(dirname "$0")/.." && pwd)
program=$root/build/fuzz/fuzz/$name
[[ -x "$program" ]] || { echo "no $program: run make fuzz first" >&2; exit 1; }

seeds=$root/fuzz/seeds/$name
[[ -d "$seeds" ]] || seeds=$root/tests/fixtures/StoreAccess
case $name in
    FuzzPlay*) dictionary=(-dict="$root/fuzz/play.dict") ;;
    FuzzAppStore* | FuzzITunes* | FuzzAppleHints) dictionary=(-dict="$root/fuzz/appstore.dict") ;;
    FuzzImage*) dictionary=(-dict="$root/fuzz/image.dict") ;;
    FuzzDeveloperCatalogue) dictionary=(-dict="$root/fuzz/catalogue.dict") ;;
    *) dictionary=() ;;
esac

corpus=$(mktemp -d "${TMPDIR:-/tmp}/$name.XXXXXX")
echo "corpus and findings: $corpus"
"$program" -max_total_time="$seconds" -artifact_prefix="$corpus/" "${dictionary[@]}" \
    "$corpus" "$seeds"
