#!/usr/bin/env bash
# Runs every fuzz_* target of a fuzz build for a bounded time each, all at
# once (each is one process on one core), and reports them in order.
# usage: run-fuzzers.sh BUILD_DIR SECONDS
# Each target keeps its growing corpus in BUILD_DIR/corpus/NAME and starts
# from the checked-in seeds in tests/fuzz/corpus/NAME when there are any.
# A crash leaves its input in BUILD_DIR/crashes and fails the run.
set -euo pipefail
build="$1"
seconds="$2"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$build/crashes"
names=()
pids=()
for target in "$build"/fuzz_*; do
  [ -x "$target" ] && [ -f "$target" ] || continue
  name="$(basename "$target")"
  name="${name#fuzz_}"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$here/corpus/$name" ] && seeds=("$here/corpus/$name")
  echo "fuzz: $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/crashes/$name-" \
    "$corpus" "${seeds[@]}" > "$build/$name.log" 2>&1 &
  names+=("$name")
  pids+=("$!")
done
status=0
for i in "${!pids[@]}"; do
  name="${names[$i]}"
  if ! wait "${pids[$i]}"; then
    tail -n 60 "$build/$name.log"
    echo "fuzz: $name FAILED (input saved under $build/crashes)"
    status=1
  else
    echo "fuzz: $name passed"
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$build/$name.log" | tail -n 2 || true
  fi
done
exit $status
