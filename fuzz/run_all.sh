#!/usr/bin/env bash
# fuzz/run_all.sh BUILD_DIR SECONDS: every fuzz target in turn for SECONDS each (see
# run.sh). Exits non-zero when any target found a crash, hang or out-of-memory input.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
status=0
for t in loader_fuzzer project_fuzzer anim_fuzzer sound_fuzzer svg_fuzzer script_fuzzer; do
  echo "== $t, $2 s"
  if ! "$here/run.sh" "$1" "$t" "$2" > "$1/fuzz-$t.log" 2>&1; then
    status=1
    echo "$t found a fault:"
    grep -E "ERROR|SUMMARY|Test unit written|artifact" "$1/fuzz-$t.log" | head -20
  fi
  grep -E "stat::number_of_executed_units" "$1/fuzz-$t.log" || true
done
exit $status
