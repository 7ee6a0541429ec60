#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and gives each a bounded run with a fixed seed,
# starting from the seed inputs it writes itself. Arguments: the runs of each target.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-20000}"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZUV_FUZZ=ON -DZUV_WERROR=ON -DZUV_BUILD_GUI=OFF -DZUV_BUILD_TESTS=OFF -DZUV_BUILD_BENCH=OFF \
  >/dev/null
cmake --build build/fuzz
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
for target in build/fuzz/*_fuzz; do
  name="$(basename "$target")"
  corpus="build/fuzz/corpus/$name"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  ZUV_FUZZ_WRITE_SEEDS="$corpus" "$target"
  "$target" -seed=1 -runs="$runs" -max_total_time=60 -artifact_prefix="build/fuzz/$name-" \
    "$corpus" >"build/fuzz/$name.log" 2>&1 ||
    { tail -n 60 "build/fuzz/$name.log"; echo "The fuzz run of $name failed"; exit 1; }
  echo "$name: $(tail -n 1 "build/fuzz/$name.log")"
done
