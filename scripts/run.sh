#!/usr/bin/env bash
# Sets up, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The preset "release" of CMakePresets.json.
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/bin/zuv "$@"
