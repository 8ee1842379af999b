#!/usr/bin/env bash
# Renders the main window on each of its five pages to PNG files offscreen,
# with a project opened the way the program opens it.
# Usage: scripts/render_pages.sh [OUTDIR [PROJECT.tlrx [COMMANDS]]]
#   default: build/pages, the sample project, "#5F21,5;#6F3;#8F7;"
#        scripts/render_pages.sh --demo [OUTDIR] [SECONDS]
#   the demo panel connected to telorix-sim on loopback for SECONDS (8),
#   each sheet with live values, default OUTDIR build/demo
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = "--demo" ]; then
  out=${2:-$root/build/demo}
  bash "$root/scripts/build.sh" --target telorix_render_pages telorix-sim
  "$root/build/bin/telorix-sim" "$root/examples/demo.sim" &
  sim=$!
  trap 'kill $sim 2>/dev/null || true; wait $sim 2>/dev/null || true' EXIT
  QT_QPA_PLATFORM=offscreen "$root/build/bin/telorix_render_pages" --live "${3:-8}" "$out" \
    "$root/examples/demo.tlrx"
  exit 0
fi
bash "$root/scripts/build.sh" --target telorix_render_pages
QT_QPA_PLATFORM=offscreen "$root/build/bin/telorix_render_pages" "${1:-$root/build/pages}" \
  "${2:-$root/examples/kessel.tlrx}" "${3:-#5F21,5;#6F3;#8F7;}"
