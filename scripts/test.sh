#!/usr/bin/env bash
# Installs what the build needs, builds with warnings as errors, runs every test and shipped script,
# runs each test program once more shuffled and repeated in one process, then does the same for the
# in-house development build, under the address and undefined-behaviour sanitizers and under the thread
# sanitizer, replays the fuzz corpora and runs each benchmark briefly. The plain build also opens the
# desktop window on a virtual display and checks its screenshots (HOPLARK_DESKTOP=0 leaves it out).
# The builds share one compiler cache (ccache, installed by install-deps.sh) that outlives the clone:
# paths are taken relative to the clone, so a fresh clone in another folder finds the objects of the
# last run, and the development build finds the plain build's. Jobs follow the machine's cores and
# memory (scripts/jobs.sh; HOPLARK_JOBS overrides).
set -euo pipefail
cd "$(dirname "$0")/.."
HOPLARK_FUZZ=1 ./scripts/install-deps.sh
jobs=$(./scripts/jobs.sh)
export HOPLARK_JOBS=$jobs
# The cache holds all five builds, so the next run on this machine finds every flavour warm.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-16G}
mkdir -p build
started=$SECONDS
# CPU seconds (user, system) of every finished child so far: `times` runs in this shell, not a subshell.
cpu_file=$(mktemp)
trap 'rm -f "$cpu_file"' EXIT
cpu_seconds() {
  times > "$cpu_file"
  read -r cpu_user cpu_system < <(awk 'NR == 2 { split($1, u, "m"); split($2, s, "m"); printf "%d %d\n", u[1] * 60 + u[2], s[1] * 60 + s[2] }' "$cpu_file")
}
stage_name="" stage_wall=0 stage_user=0 stage_system=0 summary=""
# Each stage's heading, with the minutes and seconds since the start; the stage before it gets its wall
# and CPU time in the summary that the last stage prints.
stage() {
  cpu_seconds
  local user=$cpu_user system=$cpu_system
  if [[ -n "$stage_name" ]]; then
    summary+=$(printf '%6ds wall %7ds user %6ds sys  %s' $((SECONDS - stage_wall)) $((user - stage_user)) \
      $((system - stage_system)) "$stage_name")$'\n'
  fi
  stage_name=$1 stage_wall=$SECONDS stage_user=$user stage_system=$system
  printf '== %s (at %dm%02ds, %ds user CPU so far)\n' "$1" $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60)) "$user"
  if [[ "$1" == done ]]; then printf '%s' "$summary"; fi
}
echo "jobs: $jobs"
# Configure output is kept out of the way unless it fails.
configure() {
  local log="build/$1.configure.log"
  shift
  cmake "$@" > "$log" 2>&1 || { cat "$log"; exit 1; }
}

stage "layers (includes point down)"
./scripts/layers.sh
stage "saved sums (through SaturatingInt)"
./scripts/saved-sums.sh
stage "build (warnings as errors)"
desktop=ON
if [ "${HOPLARK_DESKTOP:-1}" = 0 ]; then desktop=OFF; fi
configure ci -S . -B build/ci -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOPLARK_WERROR=ON -DHOPLARK_DESKTOP=$desktop
cmake --build build/ci -j"$jobs"
stage tests
(cd build/ci && ctest -j"$jobs" --output-on-failure)
# Tests must not lean on their order or on state left by an earlier run in the same process.
shuffled() {
  local dir=$1
  for program in "$dir"/tests/test_*; do
    [[ -x "$program" && -f "$program" ]] || continue
    local log="$program.shuffled.log"
    "$program" --gtest_shuffle --gtest_repeat=2 --gtest_brief=1 > "$log" 2>&1 || { cat "$log"; exit 1; }
  done
  echo "shuffled and repeated: ok"
}
stage "tests (shuffled, repeated)"
shuffled build/ci

if [ "$desktop" = ON ]; then
  # Only here, not under the sanitizers: the GL driver itself leaks.
  stage "window screenshots (software GL on a virtual display)"
  shots=build/ci/screenshots
  rm -rf "$shots"
  mkdir -p "$shots"
  # Each script ends with `print view`: the check reads the pet's box from the transcript.
  screenshot() {
    local name=$1 script=$2
    shift 2
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" ./build/ci/hoplark --data data \
      --user-dir "$shots/user-$name" --fresh-user-dir --script "$script" --screenshot "$shots/$name.png" --after 0.5 \
      > "$shots/$name.log" 2>&1 || { cat "$shots/$name.log"; exit 1; }
    ./build/ci/hoplark_screenshot_check "$shots/$name.png" --view "$shots/$name.log" "$@"
  }
  screenshot house data/scripts/house-first-look.txt --top-bar --pet-height 0.1 0.4
  screenshot bathroom data/scripts/bathroom-look.txt --pet-height 0.1 0.4
  screenshot run data/scripts/run-start.txt --pet-height 0.15 0.4
  screenshot jump data/scripts/run-jump-look.txt --pet-height 0.15 0.45
  screenshot revive data/scripts/revive-look.txt --pet-height 0.1 0.45
  screenshot editor data/scripts/editor-first-look.txt --editor
  screenshot testplay data/scripts/editor-test-look.txt --test-play --pet-height 0.15 0.45
fi

stage "build (in-house development build: debug log, developer tools)"
# The same options as the plain build but one: only the source that reports the build differs, so the
# rest comes from the cache.
configure ci-dev -S . -B build/ci-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOPLARK_WERROR=ON -DHOPLARK_DEV_BUILD=ON \
      -DHOPLARK_DESKTOP=$desktop -DHOPLARK_BENCH=OFF
cmake --build build/ci-dev -j"$jobs"
stage "tests (development build)"
(cd build/ci-dev && ctest -j"$jobs" --output-on-failure)

stage "build (address + undefined sanitizers)"
# The window is checked by the plain build alone; the sanitized builds leave it out.
# The sanitized builds keep line tables only (-g1): reports still name each frame's function, file and
# line, and the compile takes a sixth less.
configure ci-asan -S . -B build/ci-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DHOPLARK_WERROR=ON \
      -DHOPLARK_SANITIZE=ON -DHOPLARK_BENCH=OFF -DHOPLARK_DESKTOP=OFF -DHOPLARK_UNITY=ON
cmake --build build/ci-asan -j"$jobs"
stage "tests (sanitized)"
(cd build/ci-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest -j"$jobs" --output-on-failure)

stage "build (thread sanitizer)"
configure ci-tsan -S . -B build/ci-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
      -DHOPLARK_WERROR=ON -DHOPLARK_SANITIZE=thread -DHOPLARK_BENCH=OFF -DHOPLARK_DESKTOP=OFF -DHOPLARK_UNITY=ON
cmake --build build/ci-tsan -j"$jobs"
stage "tests (thread sanitizer)"
(cd build/ci-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest -j"$jobs" --output-on-failure)

if ls fuzz/*.cpp > /dev/null 2>&1; then
  stage "fuzz corpus replay"
  HOPLARK_FUZZ_BUILD=build/ci-fuzz ./scripts/fuzz.sh --replay
fi

stage "benchmarks (brief)"
./build/ci/bench/hoplark_bench --benchmark_min_time=0.01 > build/ci/bench.log 2>&1 \
  || { cat build/ci/bench.log; exit 1; }
echo "benchmarks: ok"
stage done
