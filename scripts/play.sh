#!/usr/bin/env bash
# Starts the local game server (when it is built) and opens the client
# against it; stops the server when the client window closes.
set -euo pipefail
build="${1:-build}"
data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/lumt"
mkdir -p "$data_dir"

server_pid=""
if [ -x "$build/server/lumt-server" ]; then
  "$build/server/lumt-server" --data-dir "$data_dir/server" --port 7777 &
  server_pid=$!
  trap 'kill "$server_pid" 2>/dev/null || true' EXIT
fi

"$build/app/lumt" --server 127.0.0.1:7777 --data-dir "$data_dir/client"
