#!/usr/bin/env bash
# Lists every page's controls with the names a screen reader hears, and
# reports those without one: `qel` under Xvfb with accessibility on, walked
# through AT-SPI by scripts/atspi_names.py. Needs python3-pyatspi,
# at-spi2-core, dbus and xvfb (scripts/packages.txt).
#   scripts/atspi_names.sh [BUILD_DIR]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-${QEL_BUILD_DIR:-$ROOT/build}}"
QEL="$BUILD/src/gui/qel"
[ -x "$QEL" ] || { echo "$QEL introuvable : construisez d'abord" >&2; exit 1; }
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# A fresh data folder and settings: the first start of a new machine.
export QEL_DATA_DIR="$WORK/data" QEL_SETTINGS_FILE="$WORK/QEL.conf"
export LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0

xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  bus=$!
  sleep 1
  "$0" &
  app=$!
  status=0
  /usr/bin/python3 "$1" || status=$?
  kill "$app" 2>/dev/null || true
  kill "$bus" 2>/dev/null || true
  wait 2>/dev/null || true
  exit $status
' "$QEL" "$ROOT/scripts/atspi_names.py"
