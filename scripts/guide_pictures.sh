#!/usr/bin/env bash
# Pictures of the user guide: every screen the guide shows is produced by
# `qel --screenshots` on the demonstration configuration, then the PNGs the
# guide links (docs/guide/*.md, "images/NAME.png") are copied into
# docs/guide/images/. Run it after any change to a page or a dialog.
#   scripts/guide_pictures.sh [BUILD_DIR]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-${QEL_BUILD_DIR:-$ROOT/build}}"
GUIDE="$ROOT/docs/guide"
QEL="$BUILD/src/gui/qel"
QELCTL="$BUILD/src/qelctl/qelctl"
for exe in "$QEL" "$QELCTL"; do
  [ -x "$exe" ] || { echo "$exe introuvable : construisez d'abord (cmake --build $BUILD)" >&2; exit 1; }
done

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
# The same screens whatever the machine: French, a fixed zone, no display,
# and a scratch data folder and settings.
export LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 TZ=Europe/Paris QT_QPA_PLATFORM=offscreen
export QEL_DATA_DIR="$WORK/data" QEL_SETTINGS_FILE="$WORK/QEL.conf"
(cd "$WORK" && "$QELCTL" new Demonstration.qel --demo >/dev/null)
"$QEL" --screenshots "$WORK/shots" "$WORK/Demonstration.qel"

mkdir -p "$GUIDE/images"
copied=0
missing=()
for name in $(grep -oh 'images/[A-Za-z0-9_-]*\.png' "$GUIDE"/*.md | sort -u); do
  file="${name#images/}"
  if [ -f "$WORK/shots/$file" ]; then
    cp "$WORK/shots/$file" "$GUIDE/images/$file"
    copied=$((copied + 1))
  else
    missing+=("$file")
  fi
done
echo "$copied images copiées dans $GUIDE/images"
if [ ${#missing[@]} -gt 0 ]; then
  # Screens of pages and dialogs not built yet: the guide already names them.
  echo "Écrans pas encore produits par le programme : ${missing[*]}"
fi
