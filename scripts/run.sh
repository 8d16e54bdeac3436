#!/usr/bin/env bash
# Installs what the build needs, builds the game and plays it. Without a window (this build has no
# desktop front end) it plays the demo script headless; extra arguments go to hoplark.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOPLARK_TESTS=OFF -DHOPLARK_BENCH=OFF > /dev/null
cmake --build build/release -j"$(nproc)" --target hoplark
if [ $# -eq 0 ]; then set -- --headless --script data/scripts/demo.txt; fi
exec ./build/release/hoplark --data data "$@"
