#!/usr/bin/env bash
# Installs every Debian package the project needs to build, generate its data, run and test.
# The one package list of the project: the README's commands and .ci/run all call this script.
set -euo pipefail
packages=(
  build-essential cmake pkg-config clang libclang-rt-14-dev python3
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev
  libfreetype-dev fonts-dejavu-core fonts-dejavu-extra
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev ffmpeg
  libenet-dev
  libfluidsynth-dev timgm6mb-soundfont
  xvfb xauth xdotool netpbm imagemagick
  iproute2
  espeak-ng sox
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
