#!/usr/bin/env bash
# Installs what the daily wake needs as root: pkexec (its own Debian package) and the fixed wake
# helper with its polkit action, from a configured build folder. Goes through sudo when not run as
# root.
set -euo pipefail
build=$1
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
status=$(dpkg-query -W -f='${Status}' pkexec 2>/dev/null || true)
if [[ "$status" != "install ok installed" ]]; then
    echo "Installing: pkexec"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends pkexec >/dev/null
fi
"${sudo[@]}" cmake --install "$build" --component wake
