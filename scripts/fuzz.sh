#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, with AddressSanitizer and UBSan) into build-fuzz/ and
# runs each for a bounded time, as many at once as there are cores, starting from the kept
# corpus and the regression inputs in fuzz/ (with fuzz/TARGET.dict where there is one). New
# corpus entries stay in the build folder's corpus/.
#   bash scripts/fuzz.sh [SECONDS_PER_TARGET [TARGET...]]     default: 60 s, every target
# FUZZ_PRESET=sanitize takes the fuzzers of the sanitizer build (build-asan/, made by
# scripts/sanitize.sh with clang) instead of building the core a third time.
# A finding (crash, failed property, leak, time-out, memory limit) is saved as
# findings/TARGET-* in the build folder and makes the script exit non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")

preset=${FUZZ_PRESET:-fuzz}
case "$preset" in
  fuzz) build=build-fuzz ;;
  sanitize) build=build-asan ;;
  *) echo "FUZZ_PRESET must be fuzz or sanitize" >&2; exit 2 ;;
esac
cmake --preset "$preset"
cmake --build --preset "$preset" -j"$(nproc)"
# Every target, as the build lists them (they are named in fuzz/CMakeLists.txt only).
if ((${#targets[@]} == 0)); then
  IFS=';' read -r -a targets < "$build/fuzz-targets.txt"
fi

out=$build/fuzz-runs
rm -rf "$out" "$build/findings"
mkdir -p "$out" "$build/findings"
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
# ecCodes keeps memory it never frees (see scripts/lsan.supp); that is no finding of ours.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"

run() {
  local t=$1 status=0
  mkdir -p "$build/corpus/$t"
  "$build/bin/${t}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1536 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$t-" \
    $([[ -f "fuzz/$t.dict" ]] && echo "-dict=fuzz/$t.dict") \
    "$build/corpus/$t" "fuzz/corpus/$t" $([[ -d "fuzz/regressions/$t" ]] && echo "fuzz/regressions/$t") \
    > "$out/$t.log" 2>&1 || status=$?
  echo "$status" > "$out/$t.status"
}

running=0
for t in "${targets[@]}"; do
  if ((running >= $(nproc))); then
    wait -n || true
    running=$((running - 1))
  fi
  run "$t" &
  running=$((running + 1))
done
wait

failed=0
for t in "${targets[@]}"; do
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$t.log" | tail -1)
  findings=$(find "$build/findings" -name "$t-*" | wc -l)
  status=$(cat "$out/$t.status")
  printf 'fuzz %-14s %10s executions, %s findings, exit %s\n' "$t" "${execs:-?}" "$findings" "$status"
  if [[ "$status" != 0 || "$findings" != 0 ]]; then
    failed=1
    tail -n 60 "$out/$t.log"
  fi
done
exit "$failed"
