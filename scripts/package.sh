#!/usr/bin/env bash
# Builds the Debian package: build/qel_<version>_amd64.deb.
source "$(dirname "$0")/common.sh"
install_packages
configure_and_build
cd "$BUILD"
rm -f qel_*.deb
cpack -G DEB > cpack.log 2>&1 || { cat cpack.log >&2; exit 1; }
ls "$BUILD"/qel_*.deb
