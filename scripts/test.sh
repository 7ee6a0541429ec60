#!/usr/bin/env bash
# Sets up, builds everything once with clang++, AddressSanitizer and UndefinedBehaviorSanitizer
# (the tests, the program and the fuzz targets in one tree; the benchmarks are compiled, not
# linked, as a sanitized debug program measures nothing), gives each fuzz target a short
# bounded run, and runs every test. The libraries and the test programs are compiled in
# batches of files (a unity build), which parses their headers once a batch instead of once a
# file, and the test programs share one precompiled GoogleTest (and Qt). Debug information
# is line tables only: enough for the sanitizers' reports to name file and line.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
# The configuration is the preset "test" of CMakePresets.json, which IDEs open as well.
cmake --preset test >/dev/null
cmake --build --preset test
bash scripts/fuzz.sh 20000 build/test
# The test runner goes last, so its summary closes the output.
ctest --preset test -j "$(nproc)"
