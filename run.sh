#!/usr/bin/env bash
# The main job: builds everything, starts the cabinet simulator on loopback
# (three cabinets holding a demonstration configuration) and opens the
# application connected to it over IP. The simulator stops with the script.
# Settings and data live in build/demo: the user's own are left alone.
source "$(dirname "$0")/scripts/common.sh"
install_packages
configure_and_build

DEMO_DIR="${QEL_DEMO_DIR:-$BUILD/demo}"
mkdir -p "$DEMO_DIR/data"
export QEL_SETTINGS_FILE="$DEMO_DIR/QEL.conf"
export QEL_DATA_DIR="$DEMO_DIR/data"
QELCTL="$BUILD/src/qelctl/qelctl"
SIM="$BUILD/src/sim/qel-cabinet-sim"
QEL="$BUILD/src/gui/qel"

"$QELCTL" new --demo "$DEMO_DIR/Demonstration.qel"
# On loopback a silent slave number need not be waited for long: the search
# walks the 247 numbers in about a minute.
if ! grep -q '^DelaiTCP=' "$QEL_SETTINGS_FILE" 2>/dev/null; then
  printf '\n[Ligne]\nDelaiTCP=300\n' >> "$QEL_SETTINGS_FILE"
fi

SIM_OUT="$DEMO_DIR/simulateur.txt"
"$SIM" --tcp 127.0.0.1:0 --slaves 1,2,3 --config "$DEMO_DIR/Demonstration.qel" \
  --logbook-days 60 > "$SIM_OUT" 2>&1 &
SIM_PID=$!
stop_simulator() {
  kill "$SIM_PID" 2>/dev/null || true
  wait "$SIM_PID" 2>/dev/null || true
}
trap stop_simulator EXIT
for _ in $(seq 200); do
  grep -q '^READY tcp' "$SIM_OUT" && break
  kill -0 "$SIM_PID" 2>/dev/null || break
  sleep 0.1
done
PORT=$(sed -n 's/^READY tcp .*:\([0-9]*\)$/\1/p' "$SIM_OUT" | head -n 1)
if [ -z "$PORT" ]; then
  echo "Le simulateur d'armoires n'a pas démarré (voir $SIM_OUT)." >&2
  exit 1
fi
LINE=(--tcp "127.0.0.1:$PORT")
echo "Simulateur d'armoires prêt sur 127.0.0.1:$PORT (esclaves 1, 2 et 3)."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Aucun affichage graphique (ni DISPLAY ni WAYLAND_DISPLAY) : l'application ne peut pas"
  echo "s'ouvrir. Voici ce que l'outil en ligne de commande voit du simulateur."
  echo
  echo "== qelctl scan ${LINE[*]} --last 3"
  "$QELCTL" scan "${LINE[@]}" --last 3
  echo
  echo "== qelctl status ${LINE[*]} --slave 1"
  "$QELCTL" status "${LINE[@]}" --slave 1
  echo
  echo "== captures d'écran de l'application"
  "$QEL" --screenshots "$DEMO_DIR/captures" "$DEMO_DIR/Demonstration.qel" 2>/dev/null
  echo "Les écrans de l'application sont dans $DEMO_DIR/captures/."
  exit 0
fi

echo "Identifiez-vous avec le compte Superviseur, mot de passe WJ."
echo "La liste des équipements s'ouvre : choisissez une armoire puis « Se connecter »."
"$QEL" --ip "127.0.0.1:$PORT" "$DEMO_DIR/Demonstration.qel"
