# Sourced by the checks that start lumt-server with --port 0.
# listening_port LOG: waits up to 10 s for the log line giving the port the
# server picked; prints the port.
listening_port() {
  local port
  for _ in $(seq 1 1000); do
    port=$(sed -n 's/.*event=listening address=127\.0\.0\.1 port=\([0-9]*\).*/\1/p' "$1")
    [ -n "$port" ] && { echo "$port"; return 0; }
    sleep 0.01
  done
  return 1
}
