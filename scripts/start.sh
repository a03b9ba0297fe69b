#!/usr/bin/env bash
# Starts the program's main entry from a build folder: the window when it is built, else the agent.
set -euo pipefail
build=$1
# The settings' wake switch needs a helper only an administrator can put in place.
if [[ ! -x /usr/libexec/ranquill/ranquill-wake ]]; then
    echo "The daily wake's helper is not installed: 'make wake' installs it (as root)."
fi
for program in "$build/TalliskApp/ranquill" "$build/Tools/tallisk-agent"; do
    if [[ -x "$program" ]]; then
        exec "$program" "${@:2}"
    fi
done
echo "Ranquill built; there is nothing to run yet: neither the window nor the agent exists."
