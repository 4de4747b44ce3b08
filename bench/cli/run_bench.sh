#!/usr/bin/env bash
# vesk's pass-through and start-up cost against script(1), cat and true, side by side.
#   bench/cli/run_bench.sh [path to vesk [path to a vesk to compare with]]
# (default: build/bin/vesk, built here as a release build). Commands of one measurement run in
# turn, one run of each at a time, so load from elsewhere weighs on all of them alike.
set -euo pipefail
cd "$(dirname "$0")/../.."
vesk=${1:-}
baseline=${2:-}
if [ -z "$vesk" ]; then
  [ -f build/CMakeCache.txt ] || ./scripts/build run >/dev/null
  cmake --build build --target vesk --parallel "${NIMBRIL_JOBS:-3}" >/dev/null
  vesk=$PWD/build/bin/vesk
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Nimbril is not running during the benchmark: the reporter never posts, as for a quick command.
export NIMBRIL_SUPPORT_DIR=$work/support
file=$work/data.txt
head -c 74000000 /dev/urandom | base64 -w 100 > "$file"
truncate -s 100000000 "$file"
runs=${RUNS:-10}
us=$'\x1f'
with_baseline() {  # the command words for vesk, and for the baseline when there is one
  local words=$1
  printf '%s\n' "$vesk$us$words"
  [ -z "$baseline" ] || printf '%s\n' "$baseline$us$words"
}
mapfile -t vesk_cat < <(with_baseline "cat$us$file")
mapfile -t vesk_true < <(with_baseline "true")

echo "== 100 MB to a terminal, $runs runs"
python3 bench/cli/pty_bench.py "$runs" "cat$us$file" "script$us-qec${us}cat $file$us/dev/null" "${vesk_cat[@]}"
echo
echo "== 100 MB to a pipe, $runs runs"
python3 bench/cli/pty_bench.py --pipe "$runs" "cat$us$file" "script$us-qec${us}cat $file$us/dev/null" "${vesk_cat[@]}"
echo
echo "== start-up in a pipe: vesk true against true, 200 runs"
python3 bench/cli/pty_bench.py --pipe 200 "true" "${vesk_true[@]}"
echo
echo "== start-up on a terminal (the tool and its session leader), 200 runs"
python3 bench/cli/pty_bench.py 200 "true" "${vesk_true[@]}"
