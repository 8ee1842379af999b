#!/usr/bin/env bash
# Renders the main window's pages with the sample project that holds every
# kind of instrument, after a device's values for each of them.
# Usage: scripts/render_kinds.sh [OUTDIR]   (default: build/kinds)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/render_pages.sh" "${1:-$root/build/kinds}" "$root/examples/anzeigen.tlrx" \
  "#5F6,5;#6F2;#7SPumpe läuft;#8F2;"
