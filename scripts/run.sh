#!/usr/bin/env bash
# Sets up, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZUV_BUILD_TESTS=OFF \
      -DZUV_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target zuv
exec build/release/bin/zuv "$@"
