#!/usr/bin/env bash
# Renders the main window on each of its five pages to PNG files offscreen.
# Usage: scripts/render_pages.sh [OUTDIR]   (default: build/pages)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" --target telorix_render_pages
QT_QPA_PLATFORM=offscreen "$root/build/bin/telorix_render_pages" "${1:-$root/build/pages}"
