#!/usr/bin/env bash
# Runs every libFuzzer target over its corpus (fuzz/corpus/TARGET, real files and the inputs kept from
# earlier runs). A target whose corpus holds .json seeds reads JSON and gets fuzz/json.dict.
#   scripts/fuzz.sh SECONDS    fuzz each target for SECONDS, then merge the new inputs that reach new
#                              code into fuzz/corpus/TARGET (commit them with the change they found)
#   scripts/fuzz.sh --replay   CI's short bounded run: 2,000 inputs or 20 s a target; the shipped
#                              corpus is only read
# The build goes to $HOPLARK_FUZZ_BUILD (default build/fuzz); it needs clang++.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-}
if [[ "$mode" != "--replay" && ! "$mode" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh SECONDS | --replay" >&2
  exit 2
fi
build=${HOPLARK_FUZZ_BUILD:-build/fuzz}
jobs=$(./scripts/jobs.sh)
mkdir -p "$build"
# The game library and the targets only, in batches of sources (a unity build), with line tables only.
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
      -DHOPLARK_FUZZ=ON -DHOPLARK_TESTS=OFF -DHOPLARK_BENCH=OFF -DHOPLARK_DESKTOP=OFF -DHOPLARK_PCH=OFF -DHOPLARK_UNITY=ON > "$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
fi
cmake --build "$build" -j"$jobs" > "$build/build.log" 2>&1 || { tail -50 "$build/build.log"; exit 1; }

for src in fuzz/*.cpp; do
  name=$(basename "$src" .cpp)
  corpus="fuzz/corpus/$name"
  mkdir -p "$corpus"
  options=(-artifact_prefix="$build/$name-")
  if compgen -G "$corpus/*.json" > /dev/null; then options+=(-dict=fuzz/json.dict); fi
  # New inputs go to a scratch folder first.
  scratch="$build/corpus-$name"
  rm -rf "$scratch" && mkdir -p "$scratch"
  log="$build/$name.log"
  if [[ "$mode" == "--replay" ]]; then
    "./$build/fuzz/$name" "${options[@]}" -runs=2000 -max_total_time=20 "$scratch" "$corpus" > "$log" 2>&1 \
      || { cat "$log"; exit 1; }
    echo "fuzz $name: ok"
  else
    "./$build/fuzz/$name" "${options[@]}" -max_total_time="$mode" "$scratch" "$corpus" > "$log" 2>&1 \
      || { tail -40 "$log"; exit 1; }
    before=$(find "$corpus" -type f | wc -l)
    "./$build/fuzz/$name" "${options[@]}" -merge=1 "$corpus" "$scratch" >> "$log" 2>&1 || { tail -40 "$log"; exit 1; }
    after=$(find "$corpus" -type f | wc -l)
    echo "fuzz $name: ok, $((after - before)) new inputs kept in $corpus"
  fi
done
