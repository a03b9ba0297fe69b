#!/usr/bin/env bash
# Fails when a tracked C++ file drifts from .clang-format; `scripts/check-format.sh --fix` rewrites
# them in place instead. The files are shared out over the processors the build may use.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ "${1:-}" == "--fix" ]]; then
    arguments=(-i)
else
    arguments=(--dry-run --Werror)
fi
mapfile -d '' -t files < <(git ls-files -z -- '*.cpp' '*.h')
jobs=$(nproc)
printf '%s\0' "${files[@]}" |
    xargs -0 -r -P "$jobs" -n $(((${#files[@]} + jobs - 1) / jobs)) clang-format "${arguments[@]}"
