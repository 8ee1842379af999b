#!/usr/bin/env bash
# Runs a test program on a private Xvfb display with Qt's xcb platform, so
# that what it checks is what a real X server shows.
# Usage: run_on_xvfb.sh PROGRAM [ARGS...]
set -euo pipefail
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi
fifo=$(mktemp -u)
mkfifo "$fifo"
# Xvfb picks a free display itself and tells its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -f "$fifo"' EXIT
read -r -t 20 display <"$fifo"
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@"
