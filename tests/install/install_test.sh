#!/usr/bin/env bash
# Installs a built tree into a scratch DESTDIR and packs it with cpack; checks
# that a desktop finds the program, its icon and the project file type, and
# that the Debian package holds the same files and the right dependencies.
# Usage: install_test.sh BUILD_DIR VERSION EXPECT_SIM(0|1) CMAKE CPACK
set -uo pipefail
build=$1 version=$2 expect_sim=$3 cmake=$4 cpack=$5
sizes=(16 24 32 48 64 128 256)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FEHLER: $*"; failures=$((failures + 1)); }

# -- cmake --install -------------------------------------------------------
if ! DESTDIR="$tmp/root" "$cmake" --install "$build" --prefix /usr >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log"
  echo "FEHLER: cmake --install schlug fehl"
  exit 1
fi
usr=$tmp/root/usr

expected=(bin/telorix share/applications/telorix.desktop share/mime/packages/telorix.xml
          share/icons/hicolor/scalable/apps/telorix.svg)
[ "$expect_sim" = 1 ] && expected+=(bin/telorix-sim)
for s in "${sizes[@]}"; do expected+=("share/icons/hicolor/${s}x${s}/apps/telorix.png"); done
printf '%s\n' "${expected[@]}" | sort >"$tmp/expected.txt"
(cd "$usr" && find . -type f -printf '%P\n' | sort) >"$tmp/installed.txt"
if ! diff -u "$tmp/expected.txt" "$tmp/installed.txt"; then
  fail "installierte Dateien weichen ab (- fehlt, + zu viel)"
fi

for b in telorix telorix-sim; do
  if [ "$b" = telorix ] || [ "$expect_sim" = 1 ]; then
    [ -x "$usr/bin/$b" ] || fail "bin/$b ist nicht ausführbar"
  fi
done
# The installed programs run by themselves, without the build tree.
got=$(QT_QPA_PLATFORM=offscreen "$usr/bin/telorix" --version 2>&1)
[ "$got" = "Telorix $version" ] || fail "telorix --version: '$got', erwartet 'Telorix $version'"
if [ "$expect_sim" = 1 ] && [ -x "$usr/bin/telorix-sim" ]; then
  got=$("$usr/bin/telorix-sim" --version 2>&1)
  [ "$got" = "telorix-sim $version" ] || fail "telorix-sim --version: '$got', erwartet 'telorix-sim $version'"
fi

desktop=$usr/share/applications/telorix.desktop
if [ -f "$desktop" ]; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate lehnt telorix.desktop ab"
  for line in 'Exec=telorix %f' 'Icon=telorix' 'Type=Application'; do
    grep -qxF "$line" "$desktop" || fail "telorix.desktop: '$line' fehlt"
  done
  grep -qE '^MimeType=(.*;)?application/x-telorix;' "$desktop" ||
    fail "telorix.desktop nennt application/x-telorix nicht"
fi

# The MIME package as the desktop's database sees it.
mimexml=$usr/share/mime/packages/telorix.xml
if [ -f "$mimexml" ]; then
  xmllint --noout "$mimexml" || fail "telorix.xml ist kein gültiges XML"
  mkdir -p "$tmp/mime/packages"
  cp "$mimexml" "$tmp/mime/packages/"
  if update-mime-database "$tmp/mime" >"$tmp/mime.log" 2>&1; then
    grep -q ':application/x-telorix:\*\.tlrx$' "$tmp/mime/globs2" ||
      fail "MIME-Datenbank: *.tlrx gehört nicht zu application/x-telorix"
    grep -qxF 'application/x-telorix text/plain' "$tmp/mime/subclasses" ||
      fail "MIME-Datenbank: application/x-telorix ist keine Unterart von text/plain"
    grep -qxF 'application/x-telorix:telorix' "$tmp/mime/icons" ||
      fail "MIME-Datenbank: kein Symbol für application/x-telorix"
    grep -q '<comment>Telorix-Projekt</comment>' "$tmp/mime/application/x-telorix.xml" ||
      fail "MIME-Datenbank: Kommentar 'Telorix-Projekt' fehlt"
  else
    cat "$tmp/mime.log"
    fail "update-mime-database lehnt telorix.xml ab"
  fi
fi

for s in "${sizes[@]}"; do
  png=$usr/share/icons/hicolor/${s}x${s}/apps/telorix.png
  [ -f "$png" ] || continue
  file -b "$png" | grep -q "^PNG image data, $s x $s," || fail "$png ist kein PNG mit $s x $s Pixeln"
done
svg=$usr/share/icons/hicolor/scalable/apps/telorix.svg
[ -f "$svg" ] && { xmllint --noout "$svg" || fail "telorix.svg ist kein gültiges XML"; }

# -- cpack -G DEB ----------------------------------------------------------
if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log"
  fail "cpack -G DEB schlug fehl"
else
  debs=("$tmp"/pkg/telorix_*.deb)
  if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    ls -l "$tmp/pkg"
    fail "cpack hat nicht genau ein telorix_*.deb gebaut"
  else
    deb=${debs[0]}
    field() { dpkg-deb -f "$deb" "$1"; }
    [ "$(field Package)" = telorix ] || fail "Package: '$(field Package)'"
    [ "$(field Version)" = "$version" ] || fail "Version: '$(field Version)', erwartet '$version'"
    [ "$(field Section)" = electronics ] || fail "Section: '$(field Section)'"
    [ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: '$(field Architecture)'"
    [ -n "$(field Maintainer)" ] || fail "Maintainer fehlt"
    depends=$(field Depends)
    # Run-time loaded parts, and what dpkg-shlibdeps finds in the binary.
    for d in qt6-qpa-plugins qt6-translations-l10n fonts-liberation2 libc6 libqt6core6 libqt6widgets6 libqt6serialport6; do
      echo "$depends" | tr ',' '\n' | grep -qE "^ *$d( |$)" || fail "Depends ohne $d: $depends"
    done
    # The package carries exactly what cmake --install puts down.
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\/usr\//, "", $6); print $6 }' | sort >"$tmp/packed.txt"
    if ! diff -u "$tmp/expected.txt" "$tmp/packed.txt"; then
      fail "Paketinhalt weicht ab (- fehlt, + zu viel)"
    fi
    dpkg-deb -I "$deb" | grep -qE '^ +[0-9]+ bytes, +[0-9]+ lines +\*? *(postinst|preinst|postrm|prerm)' &&
      fail "unerwartete Betreuerskripte im Paket"
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures TraceError"
  exit 1
fi
echo "Installation und Paket in Ordnung"
