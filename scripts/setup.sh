#!/usr/bin/env bash
# Installs every Debian package Telorix needs to build, test, benchmark and
# package.
# Idempotent: when everything is present it only runs dpkg-query.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins qt6-serialport-dev libqcustomplot-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-liberation2 qt6-translations-l10n qt6-l10n-tools qt6-tools-dev ccache
  xvfb xauth imagemagick xdotool
  mosquitto mosquitto-clients libmosquitto-dev openssl
  clang libclang-rt-14-dev python3
  dpkg-dev file desktop-file-utils shared-mime-info libxml2-utils librsvg2-bin
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
