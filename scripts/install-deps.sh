#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test the tool.
# Does nothing when everything is already there.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-serialport-dev
  xvfb xauth
)
# Extra packages for the hardening runs (sanitizers, fuzzing, real-window test)
# and clang-format for the layout in .clang-format.
if [ "${1:-}" = "--hardening" ]; then
  packages+=(clang-14 libclang-rt-14-dev clang-format xdotool x11-utils imagemagick libbenchmark-dev)
fi
# Extra packages for the Windows build: the MinGW-w64 cross compiler, the host
# Qt tools and dpkg-dev (to build Qt for Windows from Debian's source), Wine to
# run the tests and the program, NSIS and zip for the package.
if [ "${1:-}" = "--windows" ]; then
  packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 qt6-base-dev-tools dpkg-dev
             wine wine64 fonts-wine nsis zip unzip xvfb xauth xdotool x11-utils imagemagick)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
else
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
