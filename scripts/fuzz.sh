#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer; build folder of their own) and runs each for
# SECONDS (default 5), one after the other, at the lowest priority:
#   scripts/fuzz.sh                 # smoke run, as ./test.sh does
#   scripts/fuzz.sh 600             # ten minutes each
#   scripts/fuzz.sh 180 fuzz_logbook fuzz_live   # only these
# Seeds come from fuzz/corpus/<harness>/; what a run adds stays in
# build-fuzz/corpus/, and an input that fails is saved in
# build-fuzz/artifacts/ (replay it: build-fuzz/fuzz/<harness> FILE).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${QEL_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
SECONDS_EACH="${1:-5}"
shift || true
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DQEL_BUILD_GUI=OFF -DQEL_BUILD_BENCHMARKS=OFF \
    -DQEL_BUILD_FUZZERS=ON -DCMAKE_CXX_FLAGS="$FLAGS" >/dev/null
fi
cmake --build "$BUILD" -j"$(nproc)" --target qel_fuzzers
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
HARNESSES=("$@")
if [ ${#HARNESSES[@]} -eq 0 ]; then
  for f in "$ROOT"/fuzz/fuzz_*.cpp; do HARNESSES+=("$(basename "$f" .cpp)"); done
fi
mkdir -p "$BUILD/artifacts" "$BUILD/logs"
failed=0
for name in "${HARNESSES[@]}"; do
  mkdir -p "$BUILD/corpus/$name"
  seeds=()
  [ -d "$ROOT/fuzz/corpus/$name" ] && seeds=("$ROOT/fuzz/corpus/$name")
  log="$BUILD/logs/$name.log"
  if nice -n 19 "$BUILD/fuzz/$name" -max_total_time="$SECONDS_EACH" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$BUILD/artifacts/$name-" \
      "$BUILD/corpus/$name" "${seeds[@]}" >"$log" 2>&1; then
    result="ok"
  else
    result="ÉCHEC (voir $log)"
    failed=1
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  printf '%-24s %12s exécutions  %s\n' "$name" "${runs:-?}" "$result"
done
exit $failed
