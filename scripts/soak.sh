#!/usr/bin/env bash
# Soak run: the program offscreen with --connect on a project of its own (a
# UDP port on 127.0.0.1, numeric displays, an in/out channel that forwards,
# a file recorder), flooded from 127.0.0.1 with valid commands and garbage.
# Samples the resident memory every 10 seconds, ends the program with
# SIGTERM and reports what went where.
#   scripts/soak.sh [MINUTES]        (default 10; decimals allowed, e.g. 0.5)
#   TELORIX_BIN=build-thread/bin/telorix scripts/soak.sh 0.5
#   TELORIX_SOAK_RATE=20000          datagrams per second
# Exit status 0 only when the program exits 0 and nothing that reached the
# recorder's channel is missing from its file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-10}
rate=${TELORIX_SOAK_RATE:-20000}
bin=${TELORIX_BIN:-$root/build/bin/telorix}
if [ -z "${TELORIX_BIN:-}" ]; then
  bash "$root/scripts/build.sh" telorix >/dev/null
fi
# A sanitized program reports what it finds; Qt's own hand-overs are known.
export TSAN_OPTIONS="${TSAN_OPTIONS:-suppressions=$root/scripts/sanitizers/tsan.supp:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/sanitizers/lsan.supp}"
seconds=$(awk "BEGIN { s = int($minutes * 60); print (s < 1 ? 1 : s) }")

work=$(mktemp -d)
flood="$work/telorix-flood"
g++ -O2 -std=c++20 -pthread "$root/bench/telorix_flood.cpp" -o "$flood"
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT

# Two free loopback ports: the program's and the flooder's.
free_port() { python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])' 2>/dev/null || echo $((20000 + RANDOM % 20000)); }
pport=$(free_port)
fport=$(free_port)
while [ "$fport" = "$pport" ]; do fport=$(free_port); done

cat >"$work/soak.tlrx" <<PROJECT
PXGENERAL
showCompileState false
PXUDPPORT
ip "127.0.0.1"
port "$pport"
clientIp "127.0.0.1"
clientPort "$fport"
filterActive false
filterBounds x=50 y=999
PXSHEET
name "Soak"
PXNUMERICDISP
denom "A"
source "#5"
position x=10 y=10
size x=200 y=40
PXNUMERICDISP
denom "B"
source "#6*2"
position x=10 y=60
size x=200 y=40
PXNUMERICDISP
denom "C"
source "#5+#6"
position x=10 y=110
size x=200 y=40
PXINOUT
denom "Weiter"
inSource "#6"
outSource "#7"
position x=250 y=10
PXFILEREC
denom "Folge"
source "#9"
position x=250 y=110
file "soak.dat"
ordinal false
timestamp false
csvfile false
PROJECT

QT_QPA_PLATFORM=offscreen "$bin" --connect "$work/soak.tlrx" >"$work/program.log" 2>&1 &
pid=$!
sleep 2
kill -0 $pid

rss() { awk '/VmRSS/ { print $2 }' /proc/$pid/status 2>/dev/null || echo 0; }
# Drops the kernel counted for the program's socket (last column of /proc/net/udp).
drops() {
  local hex
  hex=$(printf '%04X' "$pport")
  awk -v p=":$hex" '$2 ~ p"$" { print $NF }' /proc/net/udp | head -1
}
rss_start=$(rss)
"$flood" --to "$pport" --from "$fport" --rate "$rate" --seconds "$seconds" >"$work/flood.txt" &
fpid=$!
samples="$rss_start"
rss_minute=""
elapsed=0
while kill -0 $fpid 2>/dev/null; do
  sleep 10
  elapsed=$((elapsed + 10))
  kill -0 $pid 2>/dev/null || break
  now=$(rss)
  samples="$samples $now"
  if [ -z "$rss_minute" ] && [ $elapsed -ge 60 ]; then rss_minute=$now; fi
done
wait $fpid || true
dropped=$(drops)
rss_end=$(rss)
kill -TERM $pid
status=0
wait $pid || status=$?

sent=$(awk '/^sent/ { print $2 }' "$work/flood.txt")
sequence=$(awk '/^sequence/ { print $2 }' "$work/flood.txt")
garbage=$(awk '/^garbage/ { print $2 }' "$work/flood.txt")
received=$(awk '/^received/ { print $2 }' "$work/flood.txt")
recorded=$(find "$work" -name soak.dat -exec grep -c '^[0-9]' {} + 2>/dev/null || echo 0)
# Every value the recorder got is there, in order, without repeats.
ordered=$(find "$work" -name soak.dat -exec awk '/^[0-9]+\r?$/ { v = $1 + 0; if (v <= last) bad = 1; last = v } END { print bad ? "nein" : "ja" }' {} + 2>/dev/null || echo nein)

echo "Dauer: ${seconds} s, Rate: ${rate} Datagramme/s"
echo "Datagramme gesendet: $sent (davon Müll: $garbage, Folgewerte: $sequence)"
echo "vom Kernel verworfen: ${dropped:-?}"
echo "Werte im Schreiber: $recorded von $sequence, aufsteigend: $ordered"
echo "weitergeleitete Befehle zurück: $received"
echo "Exit-Status: $status"
echo "Speicher (kB): Start $rss_start, nach 1 min ${rss_minute:-–}, Ende $rss_end; Verlauf: $samples"
grep -iE "error|sanitizer|warning: ThreadSanitizer" "$work/program.log" | head -20 || true

ok=1
[ "$status" = 0 ] || ok=0
[ "$ordered" = ja ] || ok=0
# Without kernel drops every value must be in the file; with drops the
# datagrams the kernel threw away explain what is missing.
if [ "${dropped:-0}" = 0 ] && [ "$recorded" != "$sequence" ]; then ok=0; fi
if grep -q "ThreadSanitizer\|AddressSanitizer\|runtime error" "$work/program.log"; then ok=0; fi
[ $ok = 1 ] && echo "Soak: in Ordnung" || { echo "Soak: FEHLER"; cat "$work/program.log" | tail -40; exit 1; }
