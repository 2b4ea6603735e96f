#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Brisowell need.
# Only missing packages are installed, so a second run is quick.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-charts-dev libqt6opengl6-dev libgl-dev qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev
  xvfb xauth poppler-utils python3 curl tinyproxy openssl libssl3
  fonts-dejavu-core
  libcurl4-openssl-dev zlib1g-dev
  libcups2-dev cups printer-driver-cups-pdf
  libeccodes-dev libeccodes-tools
  clang-14 libclang-rt-14-dev llvm-14
  dpkg-dev desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
