#!/usr/bin/env bash
# Sets up, builds and starts Telorix; arguments go to the program.
# Without arguments: the demo panel, connected to the device simulator on
# 127.0.0.1 (examples/demo.tlrx with examples/demo.sim); the simulator ends
# with the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -gt 0 ]; then
  bash "$root/scripts/build.sh" --target telorix
  exec "$root/build/bin/telorix" "$@"
fi
bash "$root/scripts/build.sh" --target telorix telorix-sim
"$root/build/bin/telorix-sim" "$root/examples/demo.sim" &
sim=$!
trap 'kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true' EXIT
sleep 0.3
if ! kill -0 "$sim" 2>/dev/null; then
  echo "run.sh: der Simulator läuft nicht (siehe oben); das Demo startet ohne Gerät." >&2
fi
"$root/build/bin/telorix" --connect "$root/examples/demo.tlrx"
