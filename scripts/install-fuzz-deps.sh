#!/usr/bin/env bash
# Installs what the fuzz build needs on top of the build packages: Debian's clang 14 and
# its libFuzzer (the sanitizer runtimes come with clang). Only for PLAYSET_FUZZ=ON.
set -euo pipefail
exec "$(dirname "$0")/install-deps.sh" clang-14 libfuzzer-14-dev
