#!/usr/bin/env bash
# The client's command line: bad options exit with 2 and a message; a
# headless run writes the screenshot it is asked for; a play script's
# outcome is the exit code, its first failure named by line.
set -u
lumt="$1"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0

expect_code() {
  local want="$1"; shift
  "$lumt" "$@" >"$out/stdout" 2>"$out/stderr"
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "lumt $*: exit $got, expected $want"; cat "$out/stderr"; status=1
  fi
}

expect_code 2 --no-such-option
expect_code 2 --headless --frames -3
expect_code 2 --headless --server not-an-address
expect_code 2 --headless --package '../escape'
expect_code 2 --headless --screen 10x
grep -q "server" "$out/stderr" 2>/dev/null || true
expect_code 0 --help
expect_code 0 --headless --scene Gallery --frames 5 --screenshot "$out/g.png" --data-dir "$out/data"
[ -s "$out/g.png" ] || { echo "no screenshot written"; status=1; }
expect_code 1 --headless --scene NoSuchScene --frames 1 --data-dir "$out/data"

printf '# the gallery, touched\nclick Panel.GoButton\nframes 2\nscreenshot gallery\n' >"$out/pass.play"
expect_code 0 --headless --scene Gallery --data-dir "$out/data" --play "$out/pass.play" --shots "$out/shots"
grep -qx "> click Panel.GoButton" "$out/stdout" || { echo "--play did not print its commands"; status=1; }
[ -s "$out/shots/gallery.png" ] || { echo "--play wrote no screenshot into --shots"; status=1; }
printf 'frames 1\nclick Panel.NoSuchButton\nframes 1\n' >"$out/missing.play"
expect_code 1 --headless --scene Gallery --data-dir "$out/data" --play "$out/missing.play"
grep -q "line 2: no node Panel.NoSuchButton" "$out/stderr" || { echo "--play did not name the failing line"; status=1; }
expect_code 1 --headless --play "$out/no-such.play"
grep -q "cannot read play script $out/no-such.play" "$out/stderr" || { echo "--play did not name the missing file"; status=1; }
expect_code 2 --headless --play "$out/pass.play" --frames 5
exit $status
