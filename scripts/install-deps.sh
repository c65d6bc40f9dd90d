#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test the tool.
# Does nothing when everything is already there.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-serialport-dev
  xvfb xauth
)
# Extra packages for the hardening runs (sanitizers, fuzzing, real-window test).
if [ "${1:-}" = "--hardening" ]; then
  packages+=(clang-14 libclang-rt-14-dev xdotool x11-utils imagemagick libbenchmark-dev)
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
