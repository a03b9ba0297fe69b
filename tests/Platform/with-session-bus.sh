#!/usr/bin/env bash
# Runs a test program on a session bus of its own (dbus-run-session), so that a fake desktop
# service can take its well-known name without meeting the user's desktop. Exit 77 (skipped) where
# dbus-run-session is missing.
set -euo pipefail

if ! command -v dbus-run-session >/dev/null; then
    echo "skipped: dbus-run-session is not installed"
    exit 77
fi
export TALLISK_TEST_SESSION_BUS=1
exec dbus-run-session -- "$@"
