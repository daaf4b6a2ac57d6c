#!/usr/bin/env bash
# Builds the browser version of playset into build/web/site, from Debian packages only:
# Debian's emscripten, and Box2D, yaml-cpp and SDL2 compiled for WebAssembly from their
# Debian source packages (apt-get source, with a deb-src entry for the archive the
# machine already uses). Nothing is downloaded from anywhere else.
#
#   scripts/build-web.sh            everything (toolchain, libraries, native baker, site)
#   scripts/build-web.sh site       only the game and the site (libraries already built)
#   scripts/build-web.sh bench      the game frame benchmark (build/web/game/tests/web)
#
# Environment: JOBS (default 4); PLAYSET_WEB_CACHE, a folder that keeps the libraries'
# builds between runs (see build_libs).
set -euo pipefail
shopt -s inherit_errexit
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

# A deb-src entry for the same archive and suites the machine installs from (its first
# deb entry: the main archive, whose source pool this machine's mirror serves).
add_deb_src() {
  local list=/etc/apt/sources.list.d/playset-web-src.sources uri suites want
  uri="$(grep -h -m1 '^URIs:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | awk '{print $2}')"
  suites="$(grep -h -m1 '^Suites:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | cut -d' ' -f2-)"
  uri="${uri:-http://deb.debian.org/debian}"
  suites="${suites:-$(. /etc/os-release && echo "$VERSION_CODENAME $VERSION_CODENAME-updates")}"
  want="$(printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' "$uri" "$suites")"
  if [ -f "$list" ] && [ "$(cat "$list")" = "$want" ]; then return; fi
  step "adding a deb-src entry for $uri ($suites)"
  echo "$want" | $SUDO tee "$list" >/dev/null
  $SUDO apt-get update -qq
}

# Runs a command with its output in $deps/logs/NAME.log, shown only when it fails.
logged() {
  local name="$1"
  shift
  mkdir -p "$deps/logs"
  if ! "$@" >"$deps/logs/$name.log" 2>&1; then
    echo "build-web: failed: $*" >&2
    tail -n 40 "$deps/logs/$name.log" >&2
    return 1
  fi
}

# CMake project SRC built and installed into the prefix (its tests and tools off).
cmake_lib() {
  local name="$1" src="$2"
  shift 2
  logged "$name-configure" emcmake cmake -S "$src" -B "$deps/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
  logged "$name-build" cmake --build "$deps/$name" -j "$jobs"
  logged "$name-install" cmake --install "$deps/$name"
  touch "$prefix/.built-$name"
}

# apt-get source PACKAGE into $deps/src; echoes the unpacked tree.
fetch_source() {
  local pkg="$1" tree
  mkdir -p "$deps/src"
  tree="$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n1)"
  if [ -z "$tree" ]; then
    (cd "$deps/src" && logged "source-$pkg" apt-get source -qq "$pkg") || return 1
    tree="$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n1)"
  fi
  [ -n "$tree" ] || { echo "build-web: no source tree for $pkg" >&2; return 1; }
  echo "$tree"
}

# Every library is built with JavaScript exceptions on, as the engine catches yaml-cpp's.
emflags="-fexceptions -O2"

# The libraries' builds are kept in PLAYSET_WEB_CACHE (when set) under a key of this
# script, the emscripten version and the source packages' versions, so a machine builds
# them once; without it, or on a new key, they are built here.
cache_key() {
  local p
  {
    cat "$0"
    dpkg-query -W emscripten
    for p in box2d yaml-cpp libsdl2 zlib libpng1.6 googletest; do (cd "$deps/src" && ls "${p}_"*.dsc); done
  } | sha256sum | cut -c1-16
}

build_libs() {
  local box2d yaml sdl zlib png gtest key=""
  box2d="$(fetch_source box2d box2d)"
  yaml="$(fetch_source yaml-cpp yaml-cpp)"
  sdl="$(fetch_source libsdl2 libsdl2)"
  zlib="$(fetch_source zlib zlib)"
  png="$(fetch_source libpng1.6 libpng1.6)"
  gtest="$(fetch_source googletest googletest)"
  if [ -n "${PLAYSET_WEB_CACHE:-}" ]; then
    key="$(cache_key)"
    if [ -f "$PLAYSET_WEB_CACHE/$key/.built-googletest" ]; then
      step "libraries from $PLAYSET_WEB_CACHE/$key"
      mkdir -p "$prefix" && cp -a "$PLAYSET_WEB_CACHE/$key/." "$prefix/"
      return
    fi
  fi
  if [ ! -f "$prefix/.built-zlib" ]; then
    step "zlib from $(basename "$zlib")"
    rm -rf "$deps/zlib" && cp -r "$zlib" "$deps/zlib"
    (cd "$deps/zlib" && CFLAGS="-O2" logged zlib-configure emconfigure ./configure --static &&
      logged zlib-build emmake make -j "$jobs" libz.a)
    mkdir -p "$prefix/lib" "$prefix/include"
    cp "$deps/zlib/libz.a" "$prefix/lib/libz.a"
    cp "$deps/zlib/zlib.h" "$deps/zlib/zconf.h" "$prefix/include/"
    touch "$prefix/.built-zlib"
  fi
  if [ ! -f "$prefix/.built-libpng" ]; then
    step "libpng from $(basename "$png")"
    cmake_lib libpng "$png" -DCMAKE_C_FLAGS="-O2" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
      -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
      -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  fi
  if [ ! -f "$prefix/.built-box2d" ]; then
    step "Box2D from $(basename "$box2d")"
    cmake_lib box2d "$box2d" -DCMAKE_CXX_FLAGS="$emflags" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
      -DBOX2D_BUILD_DOCS=OFF -DBUILD_SHARED_LIBS=OFF
  fi
  if [ ! -f "$prefix/.built-yaml-cpp" ]; then
    step "yaml-cpp from $(basename "$yaml")"
    cmake_lib yaml-cpp "$yaml" -DCMAKE_CXX_FLAGS="$emflags" -DYAML_CPP_BUILD_TESTS=OFF -DYAML_CPP_BUILD_TOOLS=OFF \
      -DYAML_CPP_BUILD_CONTRIB=OFF -DYAML_BUILD_SHARED_LIBS=OFF
  fi
  if [ ! -f "$prefix/.built-sdl2" ]; then
    step "SDL2 from $(basename "$sdl")"
    cmake_lib sdl2 "$sdl" -DCMAKE_C_FLAGS="-O2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
      -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
  fi
  # GoogleTest, for the web build's own unit tests (run under node).
  if [ ! -f "$prefix/.built-googletest" ]; then
    step "GoogleTest from $(basename "$gtest")"
    cmake_lib googletest "$gtest" -DCMAKE_CXX_FLAGS="$emflags" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=ON
  fi
  if [ -n "$key" ]; then
    rm -rf "$PLAYSET_WEB_CACHE/$key.tmp" && mkdir -p "$PLAYSET_WEB_CACHE/$key.tmp"
    cp -a "$prefix/." "$PLAYSET_WEB_CACHE/$key.tmp/" && mv "$PLAYSET_WEB_CACHE/$key.tmp" "$PLAYSET_WEB_CACHE/$key"
  fi
}

# Google Benchmark, and the game frame benchmark built on it (tests/web/frame_bench.mjs).
build_bench() {
  local bench
  bench="$(fetch_source benchmark benchmark)"
  if [ ! -f "$prefix/.built-benchmark" ]; then
    step "Google Benchmark from $(basename "$bench")"
    # Debian's tree has no git history to take the version from.
    cmake_lib benchmark "$bench" -DCMAKE_CXX_FLAGS="$emflags" -DBENCHMARK_ENABLE_TESTING=OFF \
      -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_LTO=OFF -DGIT_VERSION=0.0.0
  fi
  step "the game frame benchmark for the browser"
  logged game-configure emcmake cmake -S "$root" -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPLAYSET_WEB_SYSROOT="$prefix" -DPLAYSET_WERROR=ON
  logged bench-build cmake --build "$game" -j "$jobs" --target web_frame_bench
}

build_game() {
  step "the game for the browser"
  logged game-configure emcmake cmake -S "$root" -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPLAYSET_WEB_SYSROOT="$prefix" -DPLAYSET_WERROR=ON
  logged game-build cmake --build "$game" -j "$jobs" --target playset_web web_unit_tests
}

# The content folder with its art baked into textures, packed into one file for the page.
build_content() {
  step "baking the art with the native rasterizer"
  logged native-configure cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPLAYSET_BUILD_BENCH=OFF -DPLAYSET_WEB_BAKER=ON
  logged native-build cmake --build "$native" -j "$jobs" --target playset_bake_art
  rm -rf "$out/content"
  cp -r "$root/content" "$out/content"
  "$native/apps/web/bake/playset_bake_art" "$out/content"
  mkdir -p "$site"
  logged package python3 /usr/share/emscripten/tools/file_packager.py "$site/content.data" \
    --preload "$out/content@/content" --js-output="$site/content.js"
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
  bench)
    add_deb_src
    build_libs
    build_bench
    ;;
  *) echo "build-web: unknown stage '$stage' (all, libs, site, bench)" >&2; exit 2 ;;
esac
