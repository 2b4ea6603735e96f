#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j"$(nproc)"
ctest --preset default -j"$(nproc)"
# Robustness: the core and its tests under AddressSanitizer and UBSan (clang), then every fuzzer of
# that same build for 15 seconds from its corpus and regression inputs (scripts/fuzz.sh SECONDS
# runs them longer).
bash scripts/sanitize.sh
FUZZ_PRESET=sanitize bash scripts/fuzz.sh 15
