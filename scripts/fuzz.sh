#!/usr/bin/env bash
# Gives each libFuzzer target a bounded run with a fixed seed, starting from the seed inputs it
# writes itself. Arguments: the runs of each target (20000), and a build tree configured with
# -DZUV_FUZZ=ON whose targets are built (without one, build/fuzz is configured and built).
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-20000}"
dir="${2:-}"
if [ -z "$dir" ]; then
  dir=build/fuzz
  # The preset "fuzz" of CMakePresets.json.
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz
fi
targets=("$dir"/*_fuzz)
if [ ! -x "${targets[0]}" ]; then
  echo "No fuzz targets in $dir"
  exit 1
fi
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
for target in "${targets[@]}"; do
  name="$(basename "$target")"
  corpus="$dir/corpus/$name"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  ZUV_FUZZ_WRITE_SEEDS="$corpus" "$target"
  "$target" -seed=1 -runs="$runs" -max_total_time=60 -artifact_prefix="$dir/$name-" \
    "$corpus" >"$dir/$name.log" 2>&1 ||
    { tail -n 60 "$dir/$name.log"; echo "The fuzz run of $name failed"; exit 1; }
  echo "$name: $(tail -n 1 "$dir/$name.log")"
done
