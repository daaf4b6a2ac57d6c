#!/bin/sh
# run_script.sh OUT_PARENT COMMAND...: runs COMMAND --out DIR with DIR a fresh folder
# under OUT_PARENT, so runs of one script side by side never write the same files.
# A passing run's folder is removed (PLAYSET_KEEP_SCRIPT_OUT=1 keeps it); a failing
# run's folder is kept and named, for a look.
parent=$1
shift
mkdir -p "$parent" || exit 1
out=$(mktemp -d "$parent/run-XXXXXX") || exit 1
"$@" --out "$out"
rc=$?
if [ "$rc" -eq 0 ] && [ "${PLAYSET_KEEP_SCRIPT_OUT:-0}" != 1 ]; then
  rm -rf "$out"
elif ! rmdir "$out" 2>/dev/null; then
  echo "this run's files are in $out"
fi
exit "$rc"
