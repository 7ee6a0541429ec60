#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and only those that are missing.
set -euo pipefail

packages=(g++ cmake ninja-build qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev
          libsodium-dev libxxhash-dev pkg-config clang libclang-rt-dev llvm make shared-mime-info
          clang-format libtinyxml2-dev xvfb openbox lld
          robin-map-dev libtsl-hopscotch-map-dev libglm-dev nlohmann-json3-dev libyaml-cpp-dev
          libcereal-dev libmsgsl-dev libmsgpack-cxx-dev)
# The tests of what only a real window manager shows run on a screen of Xvfb under Openbox.
# clang's sanitizer and fuzzer runtimes (libclang-rt-dev) and the symbolizer of their reports
# (llvm) are only recommended by clang; lld links the sanitized test programs in a fraction
# of the GNU linker's time. The install test registers the objectbase's MIME
# type with shared-mime-info's own tool. libtinyxml2-dev: a real header that the generator
# tests read in and generate again. The header-only libraries from robin-map-dev on are
# headers that the importer's header fidelity test reads.
# "bench": also what the benchmarks compare against (the source import against ctags, the
# editor's search against PCRE2).
if [ "${1:-}" = "bench" ]; then packages+=(universal-ctags libpcre2-dev pkg-config); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
