#!/usr/bin/env bash
# run-play.sh BUILD_DIR SCRIPT...: runs each play script on the headless
# client against a game server of its own (a fresh lumt-server on a free
# port, fresh data folders for both). A script NAME.play may have a sequel
# NAME.then.play: a second run of the client, on the same server and the
# same client data, as a player who quits and starts the game again. What
# each run shows is kept in BUILD_DIR/play/NAME/: its screenshots (shots/),
# the commands and dumps (play.out, then.out), the client's log (client.log,
# then.log) and the server's (server.log). Fails when any script fails.
# The client runs on a 540 x 960 surface: rendering its frames at the full
# 1080 x 1920 took most of a script's time.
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

# The words after "# client:" and "# server:" lines of SCRIPT: options of its
# client (a build's package, say) and of its server; {here} is the script's
# folder, for files that come with it.
script_options() { sed -n "s/^# $2: *//p" "$1" | sed "s#{here}#$(dirname "$1")#g" | tr '\n' ' '; }

# run_client SCRIPT OUT LOG: one run of the client on $port with $name's data.
run_client() {
  # shellcheck disable=SC2046  # the options are words
  if "$build/app/lumt" --headless --screen 540x960 $(script_options "$script" client) \
      --server "127.0.0.1:$port" --data-dir "$data/$name/client" \
      --play "$1" --shots "$out/shots" >"$out/$2.out" 2>"$out/$3.log"; then
    return 0
  fi
  echo "$name: FAILED in $(basename "$1") (kept in $out)"; cat "$out/$2.out"; tail -n 20 "$out/$3.log"
  return 1
}

for script in "$@"; do
  name=$(basename "$script" .play)
  out="$build/play/$name"
  rm -rf "$out" && mkdir -p "$out/shots"
  # shellcheck disable=SC2046
  "$build/server/lumt-server" --data-dir "$data/$name/server" --port 0 $(script_options "$script" server) \
    2>"$out/server.log" &
  server_pid=$!
  if ! port=$(listening_port "$out/server.log"); then
    echo "$name: the server never logged its port"; cat "$out/server.log"; status=1
  else
    sequel="${script%.play}.then.play"
    if run_client "$script" play client && { [ ! -f "$sequel" ] || run_client "$sequel" then then; }; then
      echo "$name: passed"
    else
      status=1
    fi
  fi
  stop_server
done
exit $status
