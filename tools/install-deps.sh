#!/usr/bin/env bash
# Installs the Debian packages that are missing, and only those.
# Usage: tools/install-deps.sh [PACKAGE ...]   (no arguments: the packages to build and test;
#        `web`: the browser build's; `web-test`: the browser tests')
# Uses sudo when not root; says what it installs.
set -euo pipefail

build_packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  fonts-sil-andika
  python3
)

# The browser build: the toolchain, and what builds SDL from Debian's sources.
web_packages=(emscripten nodejs dpkg-dev cmake ninja-build libgtest-dev libgmock-dev pngquant node-pako fonttools)
# The browser tests in three engines: Debian's chromium (playwright-core drives it; npm
# brings that), WebKitGTK's MiniBrowser and its WebDriver, and firefox-esr (puppeteer-core),
# the last two windowed under Xvfb, with sound to a PulseAudio null sink.
web_test_packages=(chromium webkit2gtk-driver libwebkit2gtk-4.1-0 firefox-esr xvfb xauth pulseaudio)

if [ "$#" -eq 1 ] && [ "$1" = web ]; then wanted=("${web_packages[@]}")
elif [ "$#" -eq 1 ] && [ "$1" = web-test ]; then wanted=("${web_test_packages[@]}")
elif [ "$#" -gt 0 ]; then wanted=("$@")
else wanted=("${build_packages[@]}"); fi

missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$pkg")
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
if ! "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
