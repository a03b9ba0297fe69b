#!/usr/bin/env bash
# The window walk's own test: runs the walk (the command after the first two arguments), which
# must fail, and fail saying the second argument ("|" between parts said on one line): with
# "died", as the step it died at (a fault planted behind that control); with "said", anywhere (a
# content check that found nothing). A walk that passes, or fails otherwise, fails.
set -uo pipefail
how=$1
expected=$2
shift 2
output=$("$@" 2>&1)
status=$?
if [ "$status" -eq 0 ]; then
    printf '%s\n' "$output" | grep -v '^    #' | tail -n 40
    echo "The walk passed; it should have failed with: $expected"
    exit 1
fi
# Parts of what must be said, "|" between them, each on the same line.
said=$(if [ "$how" = died ]; then grep -F "The window walk died at: " <<<"$output"; else
    printf '%s\n' "$output"; fi)
IFS='|' read -r -a parts <<<"$expected"
for part in "${parts[@]}"; do
    said=$(grep -F -- "$part" <<<"$said")
done
if [ -z "$said" ]; then
    printf '%s\n' "$output" | grep -v '^    #' | tail -n 60
    echo "The walk failed (status $status) without saying: $expected"
    exit 1
fi
echo "The walk failed as it should: $said"
