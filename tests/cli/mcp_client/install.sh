#!/bin/sh
# Installs the MCP SDK client from the committed lock file when it is missing or the lock file
# changed. npm's cache and logs go to the given folder, never to the home folder.
set -eu
cache=${1:?usage: install.sh <npm cache folder>}
cd "$(dirname "$0")"
if cmp -s package-lock.json node_modules/.installed-lock 2>/dev/null; then
  exit 0
fi
command -v npm >/dev/null || { echo "install.sh: npm is needed to fetch @modelcontextprotocol/sdk" >&2; exit 1; }
npm_config_cache=$cache npm_config_update_notifier=false npm ci --no-audit --no-fund
cp package-lock.json node_modules/.installed-lock
