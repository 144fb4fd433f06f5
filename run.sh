#!/usr/bin/env bash
# The main job: builds the tools and shows a demonstration configuration.
source "$(dirname "$0")/scripts/common.sh"
install_packages
configure_and_build
DEMO_DIR="${QEL_DEMO_DIR:-$BUILD/demo}"
mkdir -p "$DEMO_DIR"
"$BUILD/src/qelctl/qelctl" new "$DEMO_DIR/Demonstration.qel"
"$BUILD/src/qelctl/qelctl" show "$DEMO_DIR/Demonstration.qel"
