#!/usr/bin/env bash
# Installs what is missing, builds and starts Vektrona; arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEKTRONA_TESTS=OFF -DVEKTRONA_BENCH=OFF >/dev/null
cmake --build build
exec build/bin/vektrona "$@"
