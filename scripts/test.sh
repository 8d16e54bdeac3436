#!/usr/bin/env bash
# Installs what the build needs, builds with warnings as errors, runs every test and shipped script,
# then does the same for the in-house development build and under the address and undefined-behaviour
# sanitizers, replays the fuzz corpora and runs each benchmark briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
HOPLARK_FUZZ=1 ./scripts/install-deps.sh
jobs=$(nproc)
mkdir -p build
# Configure output is kept out of the way unless it fails.
configure() {
  local log="build/$1.configure.log"
  shift
  cmake "$@" > "$log" 2>&1 || { cat "$log"; exit 1; }
}

echo "== build (warnings as errors)"
configure ci -S . -B build/ci -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOPLARK_WERROR=ON
cmake --build build/ci -j"$jobs"
echo "== tests"
(cd build/ci && ctest -j"$jobs" --output-on-failure)

echo "== build (in-house development build: debug log, developer tools)"
configure ci-dev -S . -B build/ci-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOPLARK_WERROR=ON -DHOPLARK_DEV_BUILD=ON \
      -DHOPLARK_BENCH=OFF
cmake --build build/ci-dev -j"$jobs"
echo "== tests (development build)"
(cd build/ci-dev && ctest -j"$jobs" --output-on-failure)

echo "== build (address + undefined sanitizers)"
configure ci-asan -S . -B build/ci-asan -DCMAKE_BUILD_TYPE=Debug -DHOPLARK_WERROR=ON -DHOPLARK_SANITIZE=ON \
      -DHOPLARK_BENCH=OFF
cmake --build build/ci-asan -j"$jobs"
echo "== tests (sanitized)"
(cd build/ci-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest -j"$jobs" --output-on-failure)

if ls fuzz/*.cpp > /dev/null 2>&1; then
  echo "== fuzz corpus replay"
  CXX=clang++ configure ci-fuzz -S . -B build/ci-fuzz -DHOPLARK_FUZZ=ON -DHOPLARK_TESTS=OFF -DHOPLARK_BENCH=OFF
  cmake --build build/ci-fuzz -j"$jobs"
  for src in fuzz/*.cpp; do
    name=$(basename "$src" .cpp)
    corpus="fuzz/corpus/$name"
    mkdir -p "$corpus"
    # New inputs go to a scratch folder; the shipped corpus is only read.
    scratch="build/ci-fuzz/corpus-$name"
    rm -rf "$scratch" && mkdir -p "$scratch"
    ./build/ci-fuzz/fuzz/"$name" -runs=2000 -max_total_time=20 "$scratch" "$corpus" > "build/ci-fuzz/$name.log" 2>&1 \
      || { cat "build/ci-fuzz/$name.log"; exit 1; }
    echo "fuzz $name: ok"
  done
fi

echo "== benchmarks (brief)"
./build/ci/bench/hoplark_bench --benchmark_min_time=0.01 > build/ci/bench.log 2>&1 \
  || { cat build/ci/bench.log; exit 1; }
echo "benchmarks: ok"
