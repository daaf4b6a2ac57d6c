#!/usr/bin/env bash
# The web build's checks: builds the site (scripts/build-web.sh), runs the web build's
# own unit tests under node, then the browser test in Debian's chromium against a
# native playset for the demo's dump.
#
#   tests/web/run.sh [NATIVE_PLAYSET]
# Without NATIVE_PLAYSET, the native playset is built beside the art baker.
# Environment: JOBS (default: the number of cores).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
export JOBS="${JOBS:-$(nproc)}"
start=$SECONDS

need=()
for p in chromium nodejs; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

"$root/scripts/build-web.sh"

native="${1:-}"
if [ -z "$native" ]; then
  log="$root/build/web/deps/logs/native-playset.log"
  cmake --build "$root/build/web/native" -j "$JOBS" --target playset >"$log" 2>&1 || { tail -n 40 "$log"; exit 1; }
  native="$root/build/web/native/apps/playset"
fi

echo "== web unit tests (node)"
node --no-experimental-fetch "$root/build/web/game/tests/web/web_unit_tests.js"

echo "== browser tests (chromium)"
cd "$root/tests/web"
npm ci --no-audit --no-fund --silent
PLAYSET_NATIVE="$native" node --test --test-concurrency=1 dump_compare_test.mjs browser_test.mjs
echo "web checks: $((SECONDS - start)) s"
