#!/usr/bin/env bash
# Installs what the build needs, builds the game and plays it in a window; where no display exists
# (or with HOPLARK_DESKTOP=0, a build without the window) it plays the demo script headless. Extra
# arguments go to hoplark.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
desktop=ON
if [ "${HOPLARK_DESKTOP:-1}" = 0 ]; then desktop=OFF; fi
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOPLARK_TESTS=OFF -DHOPLARK_BENCH=OFF \
  -DHOPLARK_DESKTOP=$desktop > /dev/null
cmake --build build/release -j"$(nproc)" --target hoplark
exec ./build/release/hoplark --data data "$@"
