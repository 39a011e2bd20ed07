#!/usr/bin/env bash
# The server's command line: bad options exit with 2 and a message, a port
# already taken or a data folder in use exits with 1, and SIGTERM stops a
# running server cleanly.
set -u
server="$1"
out=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$out"
}
trap cleanup EXIT
status=0

expect_code() {
  local want="$1"; shift
  "$server" "$@" >"$out/stdout" 2>"$out/stderr"
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "lumt-server $*: exit $got, expected $want"; cat "$out/stderr"; status=1
  fi
}

expect_code 0 --help
expect_code 2 --no-such-option
expect_code 2 --port 7777
expect_code 2 --data-dir "$out/data" --port 70000
expect_code 2 --data-dir "$out/data" --port seven
expect_code 2 --data-dir "$out/data" --settings "$out/no-such.json"
echo '{"login": {"token_days": "many"}}' >"$out/bad-config.json"
expect_code 2 --data-dir "$out/data" --config "$out/bad-config.json"
echo '{"no_such_setting": 1}' >"$out/unknown-config.json"
expect_code 2 --data-dir "$out/data" --config "$out/unknown-config.json"
expect_code 2 --data-dir "$out/data" --log-level chatty
echo '{"character": {"starter_items": {"999999": 1}}}' >"$out/missing-item.json"
expect_code 2 --data-dir "$out/data" --config "$out/missing-item.json"
touch "$out/a-file"
expect_code 2 --data-dir "$out/a-file/data" --port 0

. "$(dirname "$0")/listening-port.sh"

"$server" --data-dir "$out/data" --port 0 2>"$out/running.log" &
pid=$!
pids+=("$pid")
if port=$(listening_port "$out/running.log"); then
  [ -d "$out/data" ] || { echo "the data folder was not made"; status=1; }
  expect_code 1 --data-dir "$out/other-data" --port "$port"
  expect_code 1 --data-dir "$out/data" --port 0
  grep -q "in use by another server" "$out/stderr" || { echo "no word of the data folder in use"; status=1; }
  [ -f "$out/data/lumt.db" ] || { echo "the database was not made"; status=1; }
  kill -TERM "$pid"
  wait "$pid"
  got=$?
  [ "$got" -eq 0 ] || { echo "SIGTERM: exit $got, expected 0"; cat "$out/running.log"; status=1; }
  grep -q "stopped" "$out/running.log" || { echo "no clean stop logged"; status=1; }
else
  echo "the server never logged its port"; cat "$out/running.log"; status=1
fi
exit $status
