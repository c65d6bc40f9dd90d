#!/usr/bin/env bash
# Packages the Windows build: build-windows/dist/TessaroTX58213 (the program
# folder: programs, DLLs, plugins, the example project, README.txt), a .zip of
# it and an NSIS installer. Usage: bash scripts/windows/package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
build="$(realpath "${1:-build-windows}")"
version="$(sed -n 's/^project(TessaroTX58213 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
[ -n "$version" ] || { echo "package: no version in CMakeLists.txt" >&2; exit 1; }
dist="$build/dist"
folder="$dist/TessaroTX58213"
zip_file="$dist/TessaroTX58213-$version-windows-x64.zip"
installer="$dist/TessaroTX58213-$version-setup.exe"

rm -rf "$dist"
cmake --install "$build" --prefix "$folder" >/dev/null
# The runtime DLLs come with their debugging symbols: a user needs none.
find "$folder" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
mkdir -p "$folder/PROJECTS/Line3"
cp examples/Line3/*.xml "$folder/PROJECTS/Line3/"
# Notepad wants CR LF.
sed 's/$/\r/' packaging/windows/README.txt >"$folder/README.txt"

(cd "$dist" && zip -q -r -X "$zip_file" TessaroTX58213)

# The installer's list of program files: everything but the example project,
# which the installer copies without overwriting a user's changes.
files_nsh="$build/installer-files.nsh"
{
  echo '!macro InstallProgramFiles'
  (cd "$folder" && find . -path ./PROJECTS -prune -o -type d -print | sort) | while read -r dir; do
    dir="${dir#./}"; dir="${dir#.}"
    win_dir="${dir//\//\\}"
    echo "  SetOutPath \"\$INSTDIR${win_dir:+\\$win_dir}\""
    (cd "$folder/${dir:-.}" && find . -maxdepth 1 -type f -print | sort) | while read -r file; do
      echo "  File \"$folder/${dir:+$dir/}${file#./}\""
    done
  done
  echo '  SetOutPath "$INSTDIR"'
  echo '!macroend'
  echo '!macro UninstallProgramFiles'
  (cd "$folder" && find . -path ./PROJECTS -prune -o -type f -print | sort) | while read -r file; do
    file="${file#./}"
    echo "  Delete \"\$INSTDIR\\${file//\//\\}\""
  done
  (cd "$folder" && find . -path ./PROJECTS -prune -o -mindepth 1 -type d -print | sort -r) | while read -r dir; do
    dir="${dir#./}"
    echo "  RMDir \"\$INSTDIR\\${dir//\//\\}\""
  done
  echo '!macroend'
} >"$files_nsh"

makensis -V2 -DVERSION="$version" -DSOURCE="$folder" -DFILES="$files_nsh" -DOUTFILE="$installer" \
  "$root/packaging/windows/installer.nsi"

echo "package: $zip_file"
echo "package: $installer"
