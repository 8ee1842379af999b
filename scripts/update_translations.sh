#!/usr/bin/env bash
# Takes every text of the sources into the English translation file (new
# ones unfinished, gone ones dropped), without line numbers so a moved text
# leaves the file alone. Usage: scripts/update_translations.sh [TS [DIR...]]
set -euo pipefail
cd "$(dirname "$0")/.."
ts=${1:-translations/telorix_en.ts}
shift || true
dirs=("$@")
[ ${#dirs[@]} -eq 0 ] && dirs=(src)
/usr/lib/qt6/bin/lupdate -locations none -no-obsolete -source-language de_DE -target-language en_US \
  -extensions cpp,h "${dirs[@]}" -ts "$ts"
