#!/usr/bin/env bash
# Builds everything and runs every test.
source "$(dirname "$0")/scripts/common.sh"
install_packages
ensure_french_locale
configure_and_build -DQEL_WERROR=ON
cd "$BUILD"
ctest --output-on-failure -j"$(nproc)" --timeout 300
# The tests that run threads, under ThreadSanitizer (their own build folder).
"$ROOT/scripts/tsan.sh"
# The Debian package, unpacked and run from a scratch root.
"$ROOT/scripts/install_test.sh"
# Core, driver, link, transfer and simulator tests under AddressSanitizer
# and UndefinedBehaviorSanitizer (their own build folder).
"$ROOT/scripts/asan.sh"
# Every fuzz harness for a few seconds (clang; their own build folder).
"$ROOT/scripts/fuzz.sh"
