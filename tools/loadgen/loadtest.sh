#!/usr/bin/env bash
# `make loadtest`: starts lumt-server on a free loopback port with a fresh
# data folder, runs lumt-load in ping mode with many clients and then in
# login mode with fewer (Argon2id sets the login pace), and stops the
# server. The figures and the server's log go to BUILD/loadtest/.
# Overrides: PING_CLIENTS PING_RATE PING_SECONDS LOGIN_CLIENTS LOGIN_RATE LOGIN_SECONDS.
set -euo pipefail
build="${1:-build}"
out="$build/loadtest"
mkdir -p "$out"
data_dir="$(mktemp -d /tmp/lumt-loadtest.XXXXXX)"

server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$data_dir"
}
trap cleanup EXIT

# Every session is a descriptor on both sides: the server inherits the raised limit.
ulimit -n "$(ulimit -Hn)"
"$build/server/lumt-server" --data-dir "$data_dir" --port 0 >"$out/server.log" 2>&1 &
server_pid=$!

port=""
for _ in $(seq 100); do
  port="$(sed -n -e 's/.*listening on [0-9.]*:\([0-9]*\).*/\1/p' \
    -e 's/.*event=listening .*port=\([0-9]*\).*/\1/p' "$out/server.log" | head -n 1)"
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || { echo "loadtest: lumt-server did not start:"; cat "$out/server.log"; exit 1; }
  sleep 0.1
done
[ -n "$port" ] || { echo "loadtest: lumt-server logged no port"; exit 1; }
echo "loadtest: lumt-server (pid $server_pid) on 127.0.0.1:$port, log in $out/server.log"

load="$build/tools/loadgen/lumt-load"
"$load" --server "127.0.0.1:$port" --server-pid "$server_pid" --mode ping \
  --clients "${PING_CLIENTS:-5000}" --rate "${PING_RATE:-1000}" --seconds "${PING_SECONDS:-20}" \
  --json "$out/ping.json"
echo
sleep 2  # the server closes and logs the first run's sessions
# Registrations are limited per address, so login clients share fewer addresses.
"$load" --server "127.0.0.1:$port" --server-pid "$server_pid" --mode login --per-address 3 \
  --clients "${LOGIN_CLIENTS:-200}" --rate "${LOGIN_RATE:-200}" --seconds "${LOGIN_SECONDS:-10}" \
  --json "$out/login.json"
echo "loadtest: figures in $out/ping.json and $out/login.json"
