#!/usr/bin/env bash
# The tests that run threads, under ThreadSanitizer, in a build folder of
# their own: the link's (poll thread, park handshake, transfers over
# scripted cabinets and against the simulator), the municipality search
# worker and the main view's poller.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${QEL_TSAN_BUILD_DIR:-$ROOT/build-tsan}"
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQEL_BUILD_GUI=OFF \
    -DQEL_BUILD_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS="-fsanitize=thread" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread"
fi
cmake --build "$BUILD" -j"$(nproc)" --target test_link test_link_sim test_views
mkdir -p "$BUILD/test-settings/link" "$BUILD/test-data/link"
export QEL_SETTINGS_FILE="$BUILD/test-settings/link/QEL.conf"
export QEL_DATA_DIR="$BUILD/test-data/link"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
"$BUILD/tests/link/test_link" --gtest_filter='PollThread.*:ParkHandshake.*:Transfer.*:DeviceSearch.*:StatusWrite.*'
# The link's threads against the simulator: real RTU over a pseudo-terminal
# pair, the modem's dialling and hang-up, a stop in the middle of exchanges.
"$BUILD/tests/link/test_link_sim" --gtest_filter='SimRtuPoll.*:SimRtuSearch.*:SimModem.*:SimStop.*'
# The municipality search worker and the main view's poller: threads of
# their own beside the GUI thread.
"$BUILD/tests/test_views" --gtest_filter='WorkerTest.*:MainViewPoller.*'
