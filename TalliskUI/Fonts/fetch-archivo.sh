#!/usr/bin/env bash
# Fetches the Archivo variable font package from the npm registry and unpacks it into FOLDER.
# Usage: fetch-archivo.sh PACKAGE@VERSION FOLDER
# npm keeps the package in its own cache, so a second checkout on the same machine fetches nothing.
set -euo pipefail
package="$1"
folder="$2"

fail() {
    echo "error: the text faces are cut from ${package}, which could not be had from the npm" \
        "registry: $1" >&2
    exit 1
}

command -v npm >/dev/null || fail "npm is not installed (scripts/install-deps.sh installs it)"
rm -rf "$folder"
mkdir -p "$folder"
tarball=$(cd "$folder" && npm pack --loglevel=error --prefer-offline "$package" 2>"$folder/npm.log" | tail -n 1) ||
    fail "$(tail -n 3 "$folder/npm.log")"
[[ -f "$folder/$tarball" ]] || fail "npm pack gave no package file"
tar -xzf "$folder/$tarball" -C "$folder" || fail "the package file could not be unpacked"
