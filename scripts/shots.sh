#!/usr/bin/env bash
# Pictures every page of the view gallery in light and dark, English and French, and, when no
# page is named, the screens' offscreen previews (light, at twice their size) in both languages:
#   scripts/shots.sh BUILD_FOLDER OUTPUT_FOLDER [VIEW ...]
# SHOTS_PLATFORM=xvfb draws in a real X server (Xvfb) instead of Qt's offscreen platform.
set -euo pipefail
build="$1"
out="$2"
shift 2
program="$build/Tools/tallisk-shots"
mapfile -t views < <(if [[ $# -gt 0 ]]; then printf '%s\n' "$@"; else
    "$program" --list; fi)
mkdir -p "$out"

if [[ $# -eq 0 ]]; then
    for language in en fr; do
        env QT_QPA_PLATFORM=offscreen TALLISK_LANGUAGE="$language" \
            timeout 120 "$program" --previews "$out"
    done
fi

run=()
if [[ "${SHOTS_PLATFORM:-offscreen}" == "xvfb" ]]; then
    run=(xvfb-run -a -s "-screen 0 2400x1800x24")
    platform=xcb
else
    platform=offscreen
fi

for view in "${views[@]}"; do
    for appearance in light dark; do
        for language in en fr; do
            picture="$out/$view-$appearance-$language.png"
            rm -f "$picture" "$picture.txt"
            env QT_QPA_PLATFORM="$platform" TALLISK_LANGUAGE="$language" \
                TALLISK_APPEARANCE="$appearance" TALLISK_SNAPSHOT="$picture" \
                TALLISK_SNAPSHOT_DELAY=1.6 TALLISK_SNAPSHOT_QUIT=1 \
                timeout 60 "${run[@]}" "$program" "$view"
            [[ -f "$picture" ]] || { echo "shots: no picture of $view ($appearance, $language)" >&2; exit 1; }
            echo "$picture"
        done
    done
done
