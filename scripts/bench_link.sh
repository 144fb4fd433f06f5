#!/usr/bin/env bash
# Timed link transfers against the cabinet simulator over TCP loopback.
# First the link alone (bench/LinkBench.cpp, Google Benchmark): the
# configuration read and send as a ratio to the 21 x 100 ms floor of their
# answer pauses, a full logbook of 327,680 registers (time, requests per
# second) and the poll thread's live refresh period. Then the same
# transfers end to end through qelctl (program start, connection, files).
set -euo pipefail
BUILD="${1:-$(cd "$(dirname "$0")/.." && pwd)/build}"
SIM="$BUILD/src/sim/qel-cabinet-sim"
QELCTL="$BUILD/src/qelctl/qelctl"
LINK_BENCH="$BUILD/bench/qel_link_bench"
WORK="$(mktemp -d)"
export QEL_SETTINGS_FILE="$WORK/QEL.conf"
SIM_PID=""
cleanup() { [ -n "$SIM_PID" ] && kill "$SIM_PID" 2>/dev/null; wait 2>/dev/null || true; rm -rf "$WORK"; }
trap cleanup EXIT

if [ -x "$LINK_BENCH" ] && [ -z "${QEL_BENCH_QELCTL_ONLY:-}" ]; then
  "$LINK_BENCH"
  echo
fi

"$SIM" --tcp 127.0.0.1:0 --slaves 1 --logbook-registers 327680 > "$WORK/sim.out" &
SIM_PID=$!
for _ in $(seq 100); do grep -q READY "$WORK/sim.out" && break; sleep 0.1; done
PORT=$(sed -n 's/^READY tcp .*:\([0-9]*\)$/\1/p' "$WORK/sim.out")
LINE=(--tcp "127.0.0.1:$PORT" --slave 1)

now() { date +%s.%N; }
# The link's own start (500 ms) and connection are timed apart.
t0=$(now); "$QELCTL" clock --set now "${LINE[@]}"; t1=$(now)
connect=$(echo "$t1 - $t0" | bc -l)

t0=$(now); "$QELCTL" read-config -o "$WORK/c.qel" "${LINE[@]}" 2>/dev/null; t1=$(now)
read_whole=$(echo "$t1 - $t0" | bc -l)
read_s=$(echo "$read_whole - $connect" | bc -l)
# A location, so that the send is not refused (latitude 45 degrees).
printf '\x00\x2d' | dd of="$WORK/c.qid" bs=1 seek=602 conv=notrunc status=none
t0=$(now); "$QELCTL" send-config "$WORK/c.qel" "${LINE[@]}" 2>/dev/null; t1=$(now)
send_whole=$(echo "$t1 - $t0" | bc -l)
send_s=$(echo "$send_whole - $connect" | bc -l)

t0=$(now); "$QELCTL" logbook -o "$WORK/jdb.txt" "${LINE[@]}" > /dev/null 2>&1; t1=$(now)
log_whole=$(echo "$t1 - $t0" | bc -l)
log_s=$(echo "$log_whole - $connect" | bc -l)
lines=$(( $(wc -l < "$WORK/jdb.txt") ))

echo "De bout en bout par qelctl (connexion déduite) :"
printf 'connexion et commande simple : %.2f s\n' "$connect"
printf 'lecture configuration : %.2f s (%.2f x le plancher de 2,1 s)\n' "$read_s" "$(echo "$read_s / 2.1" | bc -l)"
printf 'envoi configuration   : %.2f s (%.2f x le plancher de 2,1 s)\n' "$send_s" "$(echo "$send_s / 2.1" | bc -l)"
printf 'journal de bord plein : %.2f s, 327 680 registres (%s lignes dans le fichier journalier)\n' "$log_s" "$lines"

echo
echo "Processus qelctl entier (démarrage de la liaison 0,5 s et premier cycle compris) :"
printf 'qelctl read-config : %.2f s\n' "$read_whole"
printf 'qelctl send-config : %.2f s\n' "$send_whole"
printf 'qelctl logbook (327 680 registres) : %.2f s\n' "$log_whole"

# The simulator's memory with 247 cabinets whose full logbooks were asked for.
"$SIM" --tcp 127.0.0.1:0 --slaves 1-247 --logbook-registers 327680 > "$WORK/sim247.out" &
SIM247_PID=$!
for _ in $(seq 100); do grep -q READY "$WORK/sim247.out" && break; sleep 0.1; done
PORT247=$(sed -n 's/^READY tcp .*:\([0-9]*\)$/\1/p' "$WORK/sim247.out")
rss=$(python3 "$(dirname "$0")/sim_rss.py" "$SIM247_PID" "$PORT247" 1 247)
kill "$SIM247_PID" 2>/dev/null; wait "$SIM247_PID" 2>/dev/null || true
printf 'simulateur, 247 armoires au journal plein : %.1f Mio résidents\n' "$(echo "$rss / 1024" | bc -l)"
