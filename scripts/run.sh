#!/usr/bin/env bash
# Installs what is missing, builds the tool, installs it into its own program folder
# and starts it. The program keeps MASTER, PROJECTS and Tessaro.xml beside its
# executable, so it never runs from build/, where a clean rebuild would delete them.
set -euo pipefail
cd "$(dirname "$0")/.."
program_folder="${TESSARO_HOME:-$HOME/TessaroTX58213}"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build --parallel "$(nproc)"
cmake --install build --prefix "$program_folder"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. The program is installed in $program_folder."
  echo "Start it under a virtual display with:"
  echo "  xvfb-run -a $program_folder/tessaro"
  exit 1
fi
exec "$program_folder/tessaro"
