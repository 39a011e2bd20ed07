#!/usr/bin/env bash
# Starts the local game server in the background (unless one already
# listens on the port), waits until it accepts connections, then opens the
# client against it. A server started here stops when the client closes.
# PLATFORM=1 runs the platform build: a server that accepts platform logins
# and the client under the platform package identifier.
set -euo pipefail
build="${1:-build}"
port=7777
data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/lumt"
mkdir -p "$data_dir"
server_args=()
client_args=(--data-dir "$data_dir/client")
if [ -n "${PLATFORM:-}" ]; then
  server_args=(--allow-platform-login)
  client_args=(--package game.taptap.ozy.lumt --data-dir "$data_dir/client-platform")
fi

listening() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }

server_pid=""
if listening; then
  echo "a game server already listens on port $port: using it (platform logins need --allow-platform-login)"
else
  "$build/server/lumt-server" --data-dir "$data_dir/server" --port "$port" "${server_args[@]}" >>"$data_dir/server.log" 2>&1 &
  server_pid=$!
  trap 'kill "$server_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 1 100); do
    listening && break
    kill -0 "$server_pid" 2>/dev/null || { echo "the game server did not start; see $data_dir/server.log" >&2; exit 1; }
    sleep 0.1
  done
  echo "game server on port $port (log: $data_dir/server.log)"
fi

"$build/app/lumt" --server "127.0.0.1:$port" "${client_args[@]}"
