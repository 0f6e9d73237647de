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

# ThreadSanitizer cannot be combined with AddressSanitizer: a folder of its own.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEKTRONA_TSAN=ON -DVEKTRONA_BENCH=OFF >/dev/null
cmake --build build-tsan --target devices_tests drivers_tests logger_tests
export TSAN_OPTIONS=suppressions=$PWD/tools/tsan.supp:halt_on_error=1:second_deadlock_stack=1
ctest --test-dir build-tsan --output-on-failure -j "$(nproc)" "$@"
