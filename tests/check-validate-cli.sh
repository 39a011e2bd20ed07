#!/usr/bin/env bash
# validate-content as a developer uses it: its usage on --help, exit 2 with
# the usage on bad usage, exit 1 naming each problem of broken content, and
# --tables-only leaving the node files alone.
set -u
tool="$1"
content="$2"
generated="$3"
status=0
fail() { echo "validate-content: $*"; status=1; }
expect_exit() {
  local want="$1" what="$2"; shift 2
  "$@" >/dev/null 2>&1
  local got=$?
  [ "$got" -eq "$want" ] || fail "$what exits $got, not $want"
}

"$tool" --help | grep -q "^usage: validate-content" || fail "--help prints no usage"
expect_exit 0 "--help" "$tool" --help
expect_exit 2 "no content folder" "$tool"
expect_exit 2 "an unknown option" "$tool" --fast "$content"
expect_exit 2 "a missing content folder" "$tool" "$content/no-such-folder"
"$tool" 2>&1 | grep -q "^usage: validate-content" || fail "bad usage prints no usage"

broken=$(mktemp -d)
trap 'rm -rf "$broken"' EXIT
mkdir -p "$broken/Scenes"
printf '{not json' > "$broken/Scenes/Broken.json"
out=$("$tool" "$broken" "$content" "$generated")
got=$?
[ "$got" -eq 1 ] || fail "broken content exits $got, not 1"
case "$out" in *"Scenes/Broken.json: not valid JSON"*) ;; *) fail "the broken scene is not named: $out" ;; esac
expect_exit 0 "--tables-only on broken node files" "$tool" --tables-only "$broken" "$content"
exit $status
