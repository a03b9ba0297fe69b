#!/usr/bin/env bash
# Fetches one npm package and unpacks it into FOLDER (its files land under FOLDER/package).
# Usage: fetch-package.sh PACKAGE@VERSION FOLDER WHAT
# WHAT says in a few words what the build takes from it, for the error message.
# npm keeps the package in its own cache, so a second checkout on the same machine fetches nothing.
set -euo pipefail
package="$1"
folder="$2"
what="$3"

fail() {
    echo "error: ${what} come from ${package}, which could not be had from the npm registry: $1" >&2
    exit 1
}

command -v npm >/dev/null || fail "npm is not installed (scripts/install-deps.sh installs it)"
rm -rf "$folder"
mkdir -p "$folder"
tarball=$(cd "$folder" && npm pack --loglevel=error --prefer-offline "$package" 2>"$folder/npm.log" | tail -n 1) ||
    fail "$(tail -n 3 "$folder/npm.log")"
[[ -f "$folder/$tarball" ]] || fail "npm pack gave no package file"
tar -xzf "$folder/$tarball" -C "$folder" || fail "the package file could not be unpacked"
