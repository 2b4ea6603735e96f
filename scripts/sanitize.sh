#!/usr/bin/env bash
# Builds the core, the command-line decoder, their tests and the fuzz replays with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and runs them through
# ctest. Any sanitizer report fails the run, also one from a child process whose exit a
# test would have accepted: reports go to files, and any such file is an error.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset sanitize
cmake --build --preset sanitize -j"$(nproc)"

reports="$PWD/build-asan/sanitizer-reports"
rm -rf "$reports" && mkdir -p "$reports"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1:detect_leaks=1:log_path=$reports/asan"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
status=0
ctest --preset sanitize -j"$(nproc)" || status=$?
if compgen -G "$reports/*" > /dev/null; then
  echo "Sanitizer reports:"
  for f in "$reports"/*; do echo "== $f"; cat "$f"; done
  status=1
fi
exit "$status"
