#!/usr/bin/env bash
# run-play.sh BUILD_DIR SCRIPT...: runs each play script on the headless
# client against a game server of its own (a fresh lumt-server on a free
# port, fresh data folders for both). What each run shows is kept in
# BUILD_DIR/play/NAME/: its screenshots (shots/), the commands and dumps
# (play.out), the client's log (client.log) and the server's (server.log).
# Fails when any script fails.
set -u
build="$1"; shift
. "$(dirname "$0")/../listening-port.sh"
data=$(mktemp -d)
server_pid=""
stop_server() {
  [ -n "$server_pid" ] || return 0
  kill -TERM "$server_pid" 2>/dev/null
  wait "$server_pid" 2>/dev/null
  server_pid=""
}
trap 'stop_server; rm -rf "$data"' EXIT
status=0

for script in "$@"; do
  name=$(basename "$script" .play)
  out="$build/play/$name"
  rm -rf "$out" && mkdir -p "$out/shots"
  "$build/server/lumt-server" --data-dir "$data/$name/server" --port 0 2>"$out/server.log" &
  server_pid=$!
  if ! port=$(listening_port "$out/server.log"); then
    echo "$name: the server never logged its port"; cat "$out/server.log"; status=1
  elif "$build/app/lumt" --headless --server "127.0.0.1:$port" --data-dir "$data/$name/client" \
      --play "$script" --shots "$out/shots" >"$out/play.out" 2>"$out/client.log"; then
    echo "$name: passed"
  else
    echo "$name: FAILED (kept in $out)"; cat "$out/play.out"; tail -n 20 "$out/client.log"; status=1
  fi
  stop_server
done
exit $status
