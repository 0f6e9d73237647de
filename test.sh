#!/usr/bin/env bash
# Installs what is missing, builds with sanitizers and runs every test; then
# runs the test programs whose code runs threads again under the thread checker.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEKTRONA_SANITIZE=ON -DVEKTRONA_BENCH=ON >/dev/null
cmake --build build-test
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-test --output-on-failure -j "$(nproc)" "$@"

# Each test program once more as one process with its tests in a shuffled
# order, so that a test that leans on what another one left behind fails.
# The seed is printed; TEST_SEED=<seed> ./test.sh repeats the order.
jobs=$(nproc)
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[i]}" in
    -j | --parallel) jobs=${args[i + 1]:-$jobs} ;;
    -j*) jobs=${args[i]#-j} ;;
  esac
done
export seed=${TEST_SEED:-$((RANDOM % 99999 + 1))}
export logs=build-test/shuffled
mkdir -p "$logs"
echo "Each test program as one process in shuffled order, seed $seed"
whole_process() {
  local name
  name=$(basename "$1")
  if "$1" --gtest_shuffle --gtest_random_seed="$seed" >"$logs/$name.log" 2>&1; then
    echo "  $name passed"
  else
    echo "  $name FAILED, see $logs/$name.log; repeat: $1 --gtest_shuffle --gtest_random_seed=$seed"
    grep -E '^\[  FAILED  \] [A-Za-z]' "$logs/$name.log" | grep -v 'listed below' | sort -u || true
    return 1
  fi
}
export -f whole_process
if ! printf '%s\n' build-test/tests/*_tests | xargs -P "$jobs" -I{} bash -c 'whole_process "$1"' _ {}; then
  echo "The shuffled whole-process runs failed (seed $seed)."
  exit 1
fi

# ThreadSanitizer cannot be combined with AddressSanitizer: a folder of its own.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEKTRONA_TSAN=ON -DVEKTRONA_BENCH=OFF >/dev/null
cmake --build build-tsan --target devices_tests drivers_tests logger_tests
export TSAN_OPTIONS=suppressions=$PWD/tools/tsan.supp:halt_on_error=1:second_deadlock_stack=1
ctest --test-dir build-tsan --output-on-failure -j "$(nproc)" "$@"
