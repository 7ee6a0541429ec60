#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZUV_SANITIZE=ON >/dev/null
cmake --build build/test
# A short bounded run of the objectbase file reader's fuzzer, built with clang when present.
if command -v clang++ >/dev/null; then
  cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build build/fuzz
  rm -rf build/fuzz/corpus
  ZUV_FUZZ_WRITE_SEEDS=build/fuzz/corpus build/fuzz/objectbase_reader_fuzz
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
    build/fuzz/objectbase_reader_fuzz -seed=1 -runs=20000 -max_total_time=60 \
      -artifact_prefix=build/fuzz/ build/fuzz/corpus >build/fuzz/fuzz.log 2>&1 ||
    { tail -n 60 build/fuzz/fuzz.log; echo "The objectbase reader's fuzz run failed"; exit 1; }
  tail -n 1 build/fuzz/fuzz.log
else
  echo "clang++ not found: the fuzz run was skipped"
fi

# The test runner goes last, so its summary closes the output.
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
