#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing. Extra package
# names given as arguments are installed the same way (the fuzz build's compiler).
set -euo pipefail
packages=(cmake g++ pkg-config libgtest-dev libbenchmark-dev libyaml-cpp-dev libbox2d-dev
          libsdl2-dev libsdl2-image-dev librsvg2-dev libcairo2-dev ninja-build "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all build packages present"
  exit 0
fi
echo "install-deps: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
