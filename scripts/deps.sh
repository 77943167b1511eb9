#!/usr/bin/env bash
# Installs the system packages the build needs, only those that are missing (Debian, as root).
# `deps.sh package` adds what building and checking the .deb needs.
set -euo pipefail
packages=(
  build-essential cmake pkg-config git python3
  libsqlite3-dev libssl-dev nlohmann-json3-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-gfx-dev
  # Mesa's GL on SDL's offscreen driver: the renderer tests draw with a GPU renderer without a display.
  libegl-mesa0 libgl1-mesa-dri
)
if [ "${1:-}" = package ]; then
  packages+=(dpkg-dev file fakeroot lintian desktop-file-utils appstream)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
