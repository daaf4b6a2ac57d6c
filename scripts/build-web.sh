#!/usr/bin/env bash
# Builds the browser version of playset into build/web/site, from Debian packages only:
# Debian's emscripten, and Box2D, yaml-cpp and SDL2 compiled for WebAssembly from their
# Debian source packages (apt-get source, with a deb-src entry for the archive the
# machine already uses). Nothing is downloaded from anywhere else.
#
#   scripts/build-web.sh            everything (toolchain, libraries, native baker, site)
#   scripts/build-web.sh site       only the game and the site (libraries already built)
#
# Environment: JOBS (default 4).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/web"
jobs="${JOBS:-4}"
stage="${1:-all}"
deps="$out/deps"          # source trees and their builds
prefix="$out/sysroot"     # the libraries' wasm builds, installed
native="$out/native"      # native build of the texture baker
game="$out/game"          # emscripten build of the engine, the game and the web app
site="$out/site"
mkdir -p "$out"

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

step() { echo "build-web: $*"; }

# Debian's emscripten finds its JavaScript helpers through NODE_PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs:/usr/lib/nodejs}"

install_toolchain() {
  local need=()
  for p in emscripten dpkg-dev cmake ninja-build; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
  done
  if [ ${#need[@]} -gt 0 ]; then
    step "installing ${need[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
  fi
  "$root/scripts/install-deps.sh"
}

# A deb-src entry for the same archive and suite the machine installs from.
add_deb_src() {
  local list=/etc/apt/sources.list.d/playset-web-src.sources
  if apt-get source --print-uris box2d >/dev/null 2>&1; then return; fi
  local uri suite
  uri="$(grep -h -m1 '^URIs:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | awk '{print $2}')"
  suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  uri="${uri:-http://deb.debian.org/debian}"
  step "adding a deb-src entry for $uri $suite"
  printf 'Types: deb-src\nURIs: %s\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$uri" "$suite" "$suite" | $SUDO tee "$list" >/dev/null
  $SUDO apt-get update -qq
}

# apt-get source PACKAGE into $deps/src; echoes the unpacked tree.
fetch_source() {
  local pkg="$1" tree
  mkdir -p "$deps/src"
  tree="$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n1)"
  if [ -z "$tree" ]; then
    (cd "$deps/src" && apt-get source -qq "$pkg" >&2)
    tree="$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n1)"
  fi
  echo "$tree"
}

# Every library is built with JavaScript exceptions on, as the engine catches yaml-cpp's.
emflags="-fexceptions -O2"

build_libs() {
  local box2d yaml sdl zlib png gtest bench
  box2d="$(fetch_source box2d box2d)"
  yaml="$(fetch_source yaml-cpp yaml-cpp)"
  sdl="$(fetch_source libsdl2 libsdl2)"
  zlib="$(fetch_source zlib zlib)"
  png="$(fetch_source libpng1.6 libpng1.6)"
  gtest="$(fetch_source googletest googletest)"
  bench="$(fetch_source benchmark benchmark)"
  if [ ! -f "$prefix/lib/libz.a" ]; then
    step "zlib from $(basename "$zlib")"
    rm -rf "$deps/zlib" && cp -r "$zlib" "$deps/zlib"
    (cd "$deps/zlib" && CFLAGS="-O2" emconfigure ./configure --static >/dev/null && emmake make -j "$jobs" libz.a >/dev/null)
    mkdir -p "$prefix/lib" "$prefix/include"
    cp "$deps/zlib/libz.a" "$prefix/lib/libz.a"
    cp "$deps/zlib/zlib.h" "$deps/zlib/zconf.h" "$prefix/include/"
  fi
  if [ ! -f "$prefix/lib/libpng16.a" ]; then
    step "libpng from $(basename "$png")"
    emcmake cmake -S "$png" -B "$deps/libpng" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_C_FLAGS="-O2" -DCMAKE_INSTALL_PREFIX="$prefix" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
      -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
      -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" >/dev/null
    cmake --build "$deps/libpng" -j "$jobs" >/dev/null
    cmake --install "$deps/libpng" >/dev/null
  fi
  if [ ! -f "$prefix/lib/libbox2d.a" ]; then
    step "Box2D from $(basename "$box2d")"
    emcmake cmake -S "$box2d" -B "$deps/box2d" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_FLAGS="$emflags" -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF -DBUILD_SHARED_LIBS=OFF >/dev/null
    cmake --build "$deps/box2d" -j "$jobs" >/dev/null
    cmake --install "$deps/box2d" >/dev/null
  fi
  if [ ! -f "$prefix/lib/libyaml-cpp.a" ]; then
    step "yaml-cpp from $(basename "$yaml")"
    emcmake cmake -S "$yaml" -B "$deps/yaml-cpp" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_FLAGS="$emflags" -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DYAML_CPP_BUILD_TESTS=OFF -DYAML_CPP_BUILD_TOOLS=OFF -DYAML_CPP_BUILD_CONTRIB=OFF \
      -DYAML_BUILD_SHARED_LIBS=OFF >/dev/null
    cmake --build "$deps/yaml-cpp" -j "$jobs" >/dev/null
    cmake --install "$deps/yaml-cpp" >/dev/null
  fi
  if [ ! -f "$prefix/lib/libSDL2.a" ]; then
    step "SDL2 from $(basename "$sdl")"
    emcmake cmake -S "$sdl" -B "$deps/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_C_FLAGS="-O2" -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF >/dev/null
    cmake --build "$deps/sdl2" -j "$jobs" >/dev/null
    cmake --install "$deps/sdl2" >/dev/null
  fi
  # GoogleTest, for the web build's own unit tests (run under node).
  if [ ! -f "$prefix/lib/libgtest.a" ]; then
    step "GoogleTest from $(basename "$gtest")"
    emcmake cmake -S "$gtest" -B "$deps/googletest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_FLAGS="$emflags" -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF \
      -Dgtest_disable_pthreads=ON >/dev/null
    cmake --build "$deps/googletest" -j "$jobs" >/dev/null
    cmake --install "$deps/googletest" >/dev/null
  fi
  # Google Benchmark, for the game frame benchmark in the browser.
  if [ ! -f "$prefix/lib/libbenchmark.a" ]; then
    step "Google Benchmark from $(basename "$bench")"
    emcmake cmake -S "$bench" -B "$deps/benchmark" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_FLAGS="$emflags" -DCMAKE_INSTALL_PREFIX="$prefix" -DBENCHMARK_ENABLE_TESTING=OFF \
      -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_LTO=OFF -DGIT_VERSION=0.0.0 >/dev/null
    cmake --build "$deps/benchmark" -j "$jobs" >/dev/null
    cmake --install "$deps/benchmark" >/dev/null
  fi
}

build_game() {
  step "the game for the browser"
  emcmake cmake -S "$root" -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPLAYSET_WEB_SYSROOT="$prefix" -DPLAYSET_WERROR=ON >/dev/null
  cmake --build "$game" -j "$jobs" --target playset_web web_unit_tests
}

# The content folder with its art baked into textures, packed into one file for the page.
build_content() {
  step "baking the art with the native rasterizer"
  cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLAYSET_BUILD_BENCH=OFF \
    -DPLAYSET_WEB_BAKER=ON >/dev/null
  cmake --build "$native" -j "$jobs" --target playset_bake_art >/dev/null
  rm -rf "$out/content"
  cp -r "$root/content" "$out/content"
  "$native/apps/web/bake/playset_bake_art" "$out/content"
  mkdir -p "$site"
  python3 /usr/share/emscripten/tools/file_packager.py "$site/content.data" --preload "$out/content@/content" \
    --js-output="$site/content.js" >/dev/null
}

# The page: the game, its content package and the page's own files, with the service
# worker's list of what to keep for offline play (named by a hash of the files).
build_site() {
  mkdir -p "$site"
  cp "$game/apps/web/playset.js" "$game/apps/web/playset.wasm" "$site/"
  cp "$root"/apps/web/site/* "$site/"
  local version
  version="$(cat "$site/playset.js" "$site/playset.wasm" "$site/content.data" "$site/index.html" | sha256sum | cut -c1-12)"
  sed -i "s/@VERSION@/$version/" "$site/sw.js"
  step "site in $site ($(du -sh "$site" | cut -f1), $(tar -C "$site" -cf - . | gzip -9 | wc -c | awk '{printf "%.1f MB", $1/1e6}') compressed)"
}

case "$stage" in
  all)
    install_toolchain
    add_deb_src
    build_libs
    build_game
    build_content
    build_site
    ;;
  libs)
    add_deb_src
    build_libs
    ;;
  site)
    build_game
    build_content
    build_site
    ;;
  *) echo "build-web: unknown stage '$stage' (all, libs, site)" >&2; exit 2 ;;
esac
