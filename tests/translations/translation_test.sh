#!/usr/bin/env bash
# Every text the sources give Qt's translation has its English text, and the
# translation holds nothing the sources no longer have: lupdate over the
# sources changes nothing in a copy of the file.
# Usage: translation_test.sh SOURCE_DIR
set -euo pipefail
src=$1
lupdate=/usr/lib/qt6/bin/lupdate
if [ ! -x "$lupdate" ]; then
  echo "lupdate is missing (scripts/setup.sh installs qt6-l10n-tools)" >&2
  exit 1
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$src/translations/telorix_en.ts" "$tmp/"
(cd "$src" && "$lupdate" -silent -locations none -no-obsolete -source-language de_DE -target-language en_US \
  -extensions cpp,h src -ts "$tmp/telorix_en.ts")
fail=0
if grep -q 'type="unfinished"' "$tmp/telorix_en.ts"; then
  echo "Texts without English (fill them in translations/telorix_en.ts after scripts/update_translations.sh):" >&2
  grep -B1 'type="unfinished"' "$tmp/telorix_en.ts" | grep '<source>' >&2 || true
  fail=1
fi
if ! cmp -s "$src/translations/telorix_en.ts" "$tmp/telorix_en.ts"; then
  echo "translations/telorix_en.ts is not up to date with the sources (scripts/update_translations.sh):" >&2
  diff "$src/translations/telorix_en.ts" "$tmp/telorix_en.ts" | head -40 >&2 || true
  fail=1
fi
exit $fail
