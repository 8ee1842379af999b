#!/usr/bin/env bash
# Renders the main window on each of its five pages to PNG files offscreen,
# with a project opened the way the program opens it.
# Usage: scripts/render_pages.sh [OUTDIR [PROJECT.tlrx [COMMANDS]]]
#   default: build/pages, the sample project, "#5F21,5;#6F3;#8F7;"
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" --target telorix_render_pages
QT_QPA_PLATFORM=offscreen "$root/build/bin/telorix_render_pages" "${1:-$root/build/pages}" \
  "${2:-$root/examples/kessel.tlrx}" "${3:-#5F21,5;#6F3;#8F7;}"
