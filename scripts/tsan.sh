#!/usr/bin/env bash
# The link's tests (poll thread, park handshake, transfers over scripted
# cabinets) under ThreadSanitizer, in a build folder of their own.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${QEL_TSAN_BUILD_DIR:-$ROOT/build-tsan}"
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQEL_BUILD_GUI=OFF \
    -DQEL_BUILD_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS="-fsanitize=thread" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread"
fi
cmake --build "$BUILD" -j"$(nproc)" --target test_link
mkdir -p "$BUILD/test-settings/link" "$BUILD/test-data/link"
export QEL_SETTINGS_FILE="$BUILD/test-settings/link/QEL.conf"
export QEL_DATA_DIR="$BUILD/test-data/link"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
"$BUILD/tests/link/test_link" --gtest_filter='PollThread.*:ParkHandshake.*:Transfer.*:DeviceSearch.*'
