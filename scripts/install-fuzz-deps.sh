#!/usr/bin/env bash
# Installs what the fuzz build needs on top of scripts/install-deps.sh: Debian's clang 14
# and its libFuzzer (the sanitizer runtimes come with clang). Only for PLAYSET_FUZZ=ON.
set -euo pipefail
"$(dirname "$0")/install-deps.sh"
packages=(clang-14 libfuzzer-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-fuzz-deps: all fuzz packages present"
  exit 0
fi
echo "install-fuzz-deps: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
