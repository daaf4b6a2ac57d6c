#!/usr/bin/env bash
# fuzz/run.sh BUILD_DIR TARGET SECONDS [libFuzzer options...]
# Runs one fuzz target for SECONDS with its seed corpus (the shipped content and the
# test data) and dictionary. New inputs go to BUILD_DIR/fuzz-corpus/TARGET, crashes,
# hangs and out-of-memory inputs to BUILD_DIR/fuzz-artifacts/TARGET/. Exit status is
# the fuzzer's: 0 when it found nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1 target=$2 seconds=$3
shift 3
case $target in
  loader_fuzzer)  seeds=(content/scenes content/templates content/sets tests/scripts/data/scenes
                         tests/scripts/data/templates tests/scripts/data/sets tests/content/data) ;;
  project_fuzzer) seeds=(content/project tests/scripts/data/project content/art/sprites.yaml
                         tests/engine/render/data/sprites.yaml) ;;
  anim_fuzzer)    seeds=(content/anim content/effects tests/scripts/data/anim tests/scripts/data/effects) ;;
  sound_fuzzer)   seeds=(content/sounds tests/scripts/data/sounds) ;;
  svg_fuzzer)     seeds=(content/art tests/engine/render/data) ;;
  script_fuzzer)  seeds=(tests/scripts content/scripts) ;;
  *) echo "fuzz/run.sh: unknown target $target" >&2; exit 2 ;;
esac
corpus=$build/fuzz-corpus/$target
artifacts=$build/fuzz-artifacts/$target
seeddir=$build/fuzz-seeds/$target
mkdir -p "$corpus" "$artifacts" "$seeddir"
# libFuzzer reads folders, not single files: seed files are copied into one folder.
dirs=()
for s in "${seeds[@]}"; do
  if [ -d "$root/$s" ]; then dirs+=("$root/$s"); elif [ -f "$root/$s" ]; then cp "$root/$s" "$seeddir/"; fi
done
dict=$root/fuzz/dict/${target%_fuzzer}.dict
exec "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -dict="$dict" -artifact_prefix="$artifacts/" -print_final_stats=1 "$@" "$corpus" "$seeddir" "${dirs[@]}"
