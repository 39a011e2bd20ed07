#!/usr/bin/env bash
# lumt-wire as a developer uses it: a frame encoded and decoded again, the
# kind list, and the errors it must name (unknown kind, bad JSON, wrong key,
# truncated frame) with a non-zero exit.
set -u
wire="$1"
status=0
fail() { echo "lumt-wire: $*"; status=1; }

frame=$("$wire" encode MsgLogin '{"Account":"青云子","LoginType":"Account"}') || fail "encode failed"
decoded=$(printf '%s' "$frame" | "$wire" decode --hex) || fail "decode failed"
case "$decoded" in *'"kind":"MsgLogin"'*'青云子'*|*'青云子'*'"kind":"MsgLogin"'*) ;; *) fail "round trip lost fields: $decoded";; esac

"$wire" kinds | grep -q "MsgSecret" || fail "kinds does not list MsgSecret"

expect_error() {
  local what="$1"; shift
  if "$@" >/dev/null 2>&1; then fail "$what was accepted"; fi
}
expect_error "an unknown kind" "$wire" encode NoSuchKind '{}'
expect_error "bad JSON" "$wire" encode MsgPing '{not json'
printf '%s' "$frame" | expect_error "a wrong key" "$wire" decode --hex --key xyz
printf '%s' "${frame:0:20}" | expect_error "a truncated frame" "$wire" decode --hex
exit $status
