#!/usr/bin/env bash
# The core, driver, link, transfer and simulator tests (and the qelctl and
# simulator programs they start) under AddressSanitizer and
# UndefinedBehaviorSanitizer, in a build folder of their own: a memory
# fault or undefined behaviour fails the run.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${QEL_ASAN_BUILD_DIR:-$ROOT/build-asan}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
# No -Werror here: the instrumentation makes GCC warn falsely (maybe-uninitialized
# in the standard library); the ordinary build keeps warnings as errors.
FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQEL_BUILD_GUI=OFF \
    -DQEL_BUILD_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS="$FLAGS" \
    -DCMAKE_EXE_LINKER_FLAGS="$FLAGS"
fi
# Every test program but the GUI's, and the programs they start.
TARGETS=(qelctl qel-cabinet-sim)
for dir in "$ROOT"/tests/*/; do
  name="$(basename "$dir")"
  case "$name" in support|gui|e2e) continue ;; esac
  TARGETS+=("test_$name")
done
[ -d "$ROOT/tests/link" ] && TARGETS+=(test_link_sim)
cmake --build "$BUILD" -j"$(nproc)" --target "${TARGETS[@]}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$BUILD"
ctest --output-on-failure -j"$(nproc)" --timeout 600 -LE gui -E NOT_BUILT "$@"
