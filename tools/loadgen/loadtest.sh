#!/usr/bin/env bash
# `make loadtest`: starts lumt-server on a free loopback port, runs lumt-load
# in ping mode with many clients, in loads mode with the players' post-login
# loads, in login mode (Argon2id sets the login pace), then in features mode
# (forging, buying, selling, battles), and stops the server. The data folder
# is kept between runs, so the load accounts and their characters are
# registered once and logged in to afterwards. The figures and the server's
# log go to BUILD/loadtest/.
# Overrides: PING_CLIENTS PING_RATE PING_SECONDS, LOADS_CLIENTS LOADS_RATE LOADS_SECONDS,
# LOGIN_CLIENTS LOGIN_RATE LOGIN_SECONDS, FEATURES_CLIENTS FEATURES_RATE FEATURES_SECONDS,
# MODES (the modes to run, in order; default "ping loads login features"),
# LOADTEST_DATA (the data folder; remove it for a fresh start).
set -euo pipefail
build="${1:-build}"
out="$build/loadtest"
data_dir="${LOADTEST_DATA:-$out/data}"
mkdir -p "$out" "$data_dir"
# Every load account registers from a loopback address shared by a few clients: lift the hourly cap.
# The features clients win a battle a few seconds after its challenge: believe wins at once.
config="$out/server-config.json"
echo '{"login": {"registrations_per_hour": 100000}, "battle": {"min_seconds": 0}}' >"$config"

server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT

# Every session is a descriptor on both sides: the server inherits the raised limit.
# --dev: the features clients are given their materials and stones by the developer message.
ulimit -n "$(ulimit -Hn)"
"$build/server/lumt-server" --data-dir "$data_dir" --config "$config" --port 0 --dev >"$out/server.log" 2>&1 &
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
echo "loadtest: lumt-server (pid $server_pid) on 127.0.0.1:$port, data in $data_dir, log in $out/server.log"
echo "loadtest: load average $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"

load="$build/tools/loadgen/lumt-load"
run() {  # MODE CLIENTS RATE SECONDS [OPTIONS...]
  local mode="$1" clients="$2" rate="$3" seconds="$4"
  shift 4
  "$load" --server "127.0.0.1:$port" --server-pid "$server_pid" --server-log "$out/server.log" --mode "$mode" \
    --clients "$clients" --rate "$rate" --seconds "$seconds" --json "$out/$mode.json" "$@"
  echo "loadtest: load average $(cut -d' ' -f1-3 /proc/loadavg) after $mode"
  echo
  sleep 2  # the server closes and logs the run's sessions
}

for mode in ${MODES:-ping loads login features}; do
  case "$mode" in
    # First, on the fresh server process: its memory per idle session means something only here.
    ping) run ping "${PING_CLIENTS:-5000}" "${PING_RATE:-1000}" "${PING_SECONDS:-20}" ;;
    # The first run registers the accounts and creates their characters (Argon2id pace); later runs log in.
    loads) run loads "${LOADS_CLIENTS:-500}" "${LOADS_RATE:-1000}" "${LOADS_SECONDS:-20}" --account-prefix loads ;;
    # Logs in to the accounts loads used: every login checks a password hash.
    login) run login "${LOGIN_CLIENTS:-200}" "${LOGIN_RATE:-200}" "${LOGIN_SECONDS:-10}" --account-prefix loads ;;
    # Players of their own: each is given materials, fetches the stalls' offers, then forges, buys, sells, fights.
    # New accounts every run (registering costs what a login does), so no run inherits spent daily allowances.
    features) run features "${FEATURES_CLIENTS:-2000}" "${FEATURES_RATE:-1000}" "${FEATURES_SECONDS:-30}" \
      --account-prefix "feat$(date +%s)" ;;
    *) echo "loadtest: unknown mode $mode in MODES"; exit 2 ;;
  esac
done
echo "loadtest: figures in $out/<mode>.json"
