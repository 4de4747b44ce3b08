#!/usr/bin/env bash
# Load benchmark of the local HTTP API: wrk drives GET /v1/health and a 1 KB POST /v1/vesks
# against `nimbril --no-runtime`, and the same two requests against nginx (one worker process,
# a fixed 200 answer) on the same machine in the same run, all with "Connection: close".
# Reports requests per second, errors, and nimbril's resident memory before and after.
#
#   bench/runtime/http_load.sh [seconds per run, default 10] [connections, default 64]
#
# Installs wrk and nginx with apt-get when they are missing; builds the release configuration.
set -euo pipefail
cd "$(dirname "$0")/../.."
duration=${1:-10}
connections=${2:-64}
threads=2

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
missing=()
command -v wrk >/dev/null || missing+=(wrk)
[ -x /usr/sbin/nginx ] || missing+=(nginx-light)
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

./scripts/setup
# The release configuration of scripts/build, building only the application.
[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBRIL_SANITIZE=OFF >/dev/null
cmake --build build --parallel "${NIMBRIL_JOBS:-3}" --target nimbril >/dev/null

work=$(mktemp -d)
nimbril_pid=
nginx_pid=
cleanup() {
  [ -n "$nimbril_pid" ] && kill "$nimbril_pid" 2>/dev/null && wait "$nimbril_pid" 2>/dev/null
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The application, with every folder it could touch in the temporary folder.
mkdir -p "$work/support" "$work/home"
HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" \
  NIMBRIL_SUPPORT_DIR="$work/support" QT_QPA_PLATFORM=offscreen \
  ./build/bin/nimbril --no-runtime 2>"$work/nimbril.log" &
nimbril_pid=$!
for _ in $(seq 100); do [ -s "$work/support/webhook.json" ] && break; sleep 0.1; done
port=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["port"])' "$work/support/webhook.json")
token=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["token"])' "$work/support/webhook.json")

# nginx: one worker, a fixed 200 answer, everything under the temporary folder.
nginx_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
mkdir -p "$work/nginx/logs"
cat >"$work/nginx/nginx.conf" <<CONF
worker_processes 1;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log;
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  server {
    listen 127.0.0.1:$nginx_port;
    location / { default_type application/json; return 200 '{"ok":true}'; }
  }
}
CONF
/usr/sbin/nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" &
nginx_pid=$!
sleep 0.5

# A 1 KB card: the same id every time, so the store keeps one card however long the run.
body=$(python3 -c '
import json
card = {"id": "bench", "title": "Load test", "state": "running", "layout": "progress", "data": {"fraction": 0.5}, "subtitle": ""}
card["subtitle"] = "x" * (1024 - len(json.dumps(card, separators=(",", ":"))))
print(json.dumps(card, separators=(",", ":")), end="")')
cat >"$work/post.lua" <<LUA
wrk.method = "POST"
wrk.body = '$body'
wrk.headers["Content-Type"] = "application/json"
LUA

rss_kb() { awk '/VmRSS/ {print $2}' "/proc/$nimbril_pid/status"; }

run() {  # name url [script]
  local name=$1 url=$2 script=${3:-}
  local args=(-t"$threads" -c"$connections" -d"${duration}s" -H "Connection: close" -H "Authorization: Bearer $token")
  [ -n "$script" ] && args+=(-s "$script")
  local out
  out=$(wrk "${args[@]}" "$url" 2>&1)
  local rps errors non2xx
  rps=$(awk '/Requests\/sec/ {print $2}' <<<"$out")
  errors=$(awk '/Socket errors/ {gsub(",",""); print $4+$6+$8+$10}' <<<"$out")
  non2xx=$(awk '/Non-2xx/ {print $5}' <<<"$out")
  printf '%-28s %12s req/s   socket errors %s   non-2xx %s\n' "$name" "$rps" "${errors:-0}" "${non2xx:-0}"
  echo "$rps" >"$work/$name.rps"
}

echo "wrk: $threads threads, $connections connections, ${duration}s per run, Connection: close; $(nproc) cores"
rss_before=$(rss_kb)
run nimbril-health "http://127.0.0.1:$port/v1/health"
run nginx-health "http://127.0.0.1:$nginx_port/v1/health"
run nimbril-post-1k "http://127.0.0.1:$port/v1/vesks" "$work/post.lua"
rss_middle=$(rss_kb)
run nginx-post-1k "http://127.0.0.1:$nginx_port/v1/vesks" "$work/post.lua"
run nimbril-post-1k-again "http://127.0.0.1:$port/v1/vesks" "$work/post.lua"
rss_after=$(rss_kb)

ratio() { python3 -c "import sys; print(f'{float(sys.argv[1])/float(sys.argv[2]):.2f}')" "$(cat "$work/$1.rps")" "$(cat "$work/$2.rps")"; }
echo "health: nimbril/nginx = $(ratio nimbril-health nginx-health)"
echo "post 1 KB: nimbril/nginx = $(ratio nimbril-post-1k nginx-post-1k)"
echo "nimbril resident memory: ${rss_before} kB before, ${rss_middle} kB after the first POST run, ${rss_after} kB at the end"
