#!/usr/bin/env bash
# Renders the program icon's PNG sizes from the SVGs in data/icons. Run it
# after changing an SVG and commit the PNGs: building needs no renderer.
# 16 and 24 px come from the simplified telorix-small.svg.
set -euo pipefail
dir=$(cd "$(dirname "$0")/../data/icons" && pwd)
command -v rsvg-convert >/dev/null || { echo "make_icons: rsvg-convert fehlt (librsvg2-bin)" >&2; exit 1; }
for size in 16 24 32 48 64 128 256; do
  src=telorix.svg
  [ "$size" -le 24 ] && src=telorix-small.svg
  rsvg-convert -w "$size" -h "$size" "$dir/$src" -o "$dir/telorix-$size.png"
done
ls -l "$dir"
