#!/usr/bin/env bash
# The Debian package, unpacked into a scratch root: its programs run from
# there with the data they were packaged with, and its desktop files are
# valid. A file missing from the package fails here.
source "$(dirname "$0")/common.sh"
DEB=$("$ROOT/scripts/package.sh" | tail -n 1)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
INST="$WORK/root"
dpkg-deb -x "$DEB" "$INST"
fail() { echo "install_test: $*" >&2; exit 1; }

lintian --fail-on error "$DEB" ||
  fail "lintian signale une erreur"

# Every shipped data file is in the package.
(cd "$ROOT/data" && find . -path ./src -prune -o -type f -print | sort) > "$WORK/shipped"
(cd "$INST/usr/share/qel" && find . -type f | sort) > "$WORK/packaged"
diff -u "$WORK/shipped" "$WORK/packaged" || fail "données livrées absentes du paquet"
for f in usr/bin/qel usr/bin/qelctl usr/bin/qel-cabinet-sim \
  usr/share/applications/fr.veltrane.qel.desktop usr/share/mime/packages/fr.veltrane.qel.xml \
  usr/share/metainfo/fr.veltrane.qel.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/fr.veltrane.qel.svg \
  usr/share/icons/hicolor/48x48/apps/fr.veltrane.qel.png \
  usr/share/man/man1/qel.1.gz usr/share/man/man1/qelctl.1.gz usr/share/man/man1/qel-cabinet-sim.1.gz \
  usr/share/bash-completion/completions/qelctl usr/share/doc/qel/copyright \
  usr/share/doc/qel/guide/README.md; do
  [ -e "$INST/$f" ] || fail "$f absent du paquet"
done
desktop-file-validate "$INST/usr/share/applications/fr.veltrane.qel.desktop" || fail "fichier .desktop"
appstreamcli validate --no-net "$INST/usr/share/metainfo/fr.veltrane.qel.metainfo.xml" ||
  fail "métadonnées AppStream"
for m in qel qelctl qel-cabinet-sim; do
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$INST/usr/share/man/man1/$m.1.gz" 2>&1 >/dev/null)
  [ -z "$out" ] || fail "page de manuel $m : $out"
done

# The programs, run from the unpacked root, in a folder of their own, with
# no settings or data of the user.
mkdir -p "$WORK/home" "$WORK/cwd"
export HOME="$WORK/home" XDG_DATA_HOME="$WORK/home/data" XDG_CONFIG_HOME="$WORK/home/config"
unset QEL_DATA_DIR QEL_SEED_DIR QEL_SETTINGS_FILE
cd "$WORK/cwd"
"$INST/usr/bin/qelctl" --help > /dev/null || fail "qelctl --help"
"$INST/usr/bin/qelctl" new --demo Demo.qel || fail "qelctl new --demo"
[ -s Demo.qel ] && [ -s Demo.qid ] || fail "qelctl new --demo n'a pas écrit la paire"
"$INST/usr/bin/qelctl" simulate Demo.qel --from 01/01/2026 --to 07/01/2026 --out sim.txt > /dev/null ||
  fail "qelctl simulate"
"$INST/usr/bin/qel-cabinet-sim" --help > /dev/null || fail "qel-cabinet-sim --help"
"$INST/usr/bin/qel" --help > /dev/null || fail "qel --help"
QT_QPA_PLATFORM=offscreen "$INST/usr/bin/qel" --screenshots "$WORK/shots" Demo.qel 2> "$WORK/shots.log" ||
  { cat "$WORK/shots.log" >&2; fail "qel --screenshots"; }
ls "$WORK"/shots/page-*.png > /dev/null || fail "aucune capture"
echo "install_test: paquet $(basename "$DEB") correct"
