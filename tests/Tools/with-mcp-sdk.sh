#!/bin/bash
# Runs the official MCP client library's exchange with the built helper. The library is an npm
# package that the tests do not download: install it with
#   npm install --prefix <build folder>/mcp-sdk @modelcontextprotocol/sdk
# (or name another folder holding it in TALLISK_MCP_SDK_DIR). Without node or the library the test
# is skipped (77).
set -u
helper="$1"
folder="${TALLISK_MCP_SDK_DIR:-$2}"
here="$(cd "$(dirname "$0")" && pwd)"
if ! command -v node >/dev/null || [ ! -d "$folder/node_modules/@modelcontextprotocol/sdk" ]; then
    echo "node or the MCP client library is missing: skipped"
    exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
node "$here/mcp-sdk-client.cjs" "$folder" "$helper" "$work"
