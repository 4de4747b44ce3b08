#!/usr/bin/env bash
# vesk's pass-through and start-up cost against script(1), cat and true.
#   bench/cli/run_bench.sh [path to vesk]   (default: build/bin/vesk, built here as a release build)
# Output to a terminal is measured on pseudo-terminals (pty_bench.py); output to a pipe and the
# start-up with hyperfine, installed from Debian when missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
vesk=${1:-}
if [ -z "$vesk" ]; then
  [ -f build/CMakeCache.txt ] || ./scripts/build run >/dev/null
  cmake --build build --target vesk --parallel "${NIMBRIL_JOBS:-3}" >/dev/null
  vesk=$PWD/build/bin/vesk
fi
if ! command -v hyperfine >/dev/null; then
  apt-get install -y -qq hyperfine >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Nimbril is not running during the benchmark: the reporter never posts, as for a quick command.
export NIMBRIL_SUPPORT_DIR=$work/support
file=$work/data.txt
head -c 74000000 /dev/urandom | base64 -w 100 > "$file"
truncate -s 100000000 "$file"
runs=${RUNS:-10}

echo "== 100 MB to a terminal (pseudo-terminal read as fast as it comes), $runs runs"
python3 bench/cli/pty_bench.py "$runs" \
  "cat$(printf '\x1f')$file" \
  "script$(printf '\x1f')-qec$(printf '\x1f')cat $file$(printf '\x1f')/dev/null" \
  "$vesk$(printf '\x1f')cat$(printf '\x1f')$file"

echo
echo "== 100 MB to a pipe"
hyperfine -N --warmup 2 --runs "$runs" --output=pipe \
  "cat $file" "script -qec 'cat $file' /dev/null" "$vesk cat $file"

echo
echo "== start-up: vesk true against true"
hyperfine -N --warmup 20 --runs 300 "true" "$vesk true"
echo
echo "== start-up on a terminal (the tool and its session leader), 100 runs"
python3 bench/cli/pty_bench.py 100 "true" "$vesk$(printf '\x1f')true"
