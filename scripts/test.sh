#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZUV_SANITIZE=ON -DZUV_WERROR=ON >/dev/null
cmake --build build/test
# Short bounded runs of the fuzz targets, the core built with clang for coverage.
bash scripts/fuzz.sh
# The test runner goes last, so its summary closes the output.
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
