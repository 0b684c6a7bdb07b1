#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Saltreach need.
# Run by run.sh (tools/setup.sh) and test.sh (tools/setup.sh test, which adds what the
# tests and the asset generators they re-run need); installs only what is missing, with
# sudo when not root.
set -euo pipefail

SALTREACH_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  zlib1g-dev libpng-dev libjpeg-dev libogg-dev libvorbis-dev libmikmod-dev
  libmpg123-dev libsamplerate0-dev libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev libcurl4-openssl-dev
)
SALTREACH_TEST_PACKAGES=(
  xvfb xauth
  # sound tests: a second module player, the tools the sound generators run, and the
  # offline speech recogniser that checks the pirate's lines can be understood
  openmpt123 flite sox vorbis-tools python3-numpy pocketsphinx pocketsphinx-en-us
  # art test: the art generators and the free fonts they render
  python3-pil fonts-dejavu-extra fonts-liberation2 fonts-freefont-ttf
  # install check: the desktop entry, metadata and manual page validators, the window
  # queries under Xvfb, and the Debian package tools (dpkg-shlibdeps needs file)
  desktop-file-utils appstream man-db groff-base x11-utils file dpkg-dev
  # HTTPS tests: the loopback TLS server and the certificates made at test time
  libssl-dev openssl
)
if [ "${1:-}" = "test" ]; then
  SALTREACH_PACKAGES+=("${SALTREACH_TEST_PACKAGES[@]}")
fi
if [ -n "${SALTREACH_EXTRA_PACKAGES:-}" ]; then
  read -r -a extra <<<"$SALTREACH_EXTRA_PACKAGES"
  SALTREACH_PACKAGES+=("${extra[@]}")
fi

missing=()
for pkg in "${SALTREACH_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
