#!/usr/bin/env bash
# The programs of the window's folder are what an install copies: none may carry debug
# information, and each must still name where its debug information went.
set -euo pipefail
failed=0
for program in "$@"; do
    sections=$(readelf --section-headers --wide "$program")
    if grep -qE '\.debug_(info|line|str|abbrev)' <<<"$sections"; then
        echo "$program carries debug information"
        failed=1
    fi
    if ! grep -q '\.gnu_debuglink' <<<"$sections"; then
        echo "$program names no debug file"
        failed=1
    fi
    debug="$(dirname "$program")/.debug/$(basename "$program").debug"
    if [[ ! -s "$debug" ]]; then
        echo "$debug is missing"
        failed=1
    fi
done
exit $failed
