#!/usr/bin/env bash
# Builds Qt 6.4.2 for 64-bit Windows (MinGW-w64) from Debian's own qt6-base
# source package, once, into a cache folder outside the work tree, and reuses it
# when it is there. Only the modules the tool uses: Core, Gui, Widgets, Xml, Test.
# The host Qt (Debian's qt6-base-dev-tools) provides moc, rcc and uic.
# Usage: bash scripts/windows/build-qt.sh        prints the prefix on its last line
# Environment: TESSARO_WINDOWS_QT  the cache folder (~/.cache/tessaro-windows-qt-6.4.2)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
qt_version=6.4.2
prefix="${TESSARO_WINDOWS_QT:-$HOME/.cache/tessaro-windows-qt-$qt_version}"
stamp="$prefix/.complete"

if [ -f "$stamp" ]; then
  echo "$prefix"
  exit 0
fi

# apt-get source needs a deb-src entry for the Debian archive.
if ! grep -rqs '^\(deb-src\|Types:.*deb-src\)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "build-qt: adding a deb-src entry for the Debian archive (/etc/apt/sources.list.d/tessaro-debian-src.sources)" >&2
  sudo_cmd=(); [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/tessaro-debian-src.sources >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  "${sudo_cmd[@]}" apt-get update -qq
fi

work="$prefix-build"
rm -rf "$work"
mkdir -p "$work" "$prefix"
(cd "$work" && apt-get source -qq qt6-base >/dev/null)
source_dir="$(find "$work" -maxdepth 1 -type d -name "qt6-base-$qt_version*" | head -n 1)"
[ -n "$source_dir" ] || { echo "build-qt: apt-get source qt6-base gave no source folder" >&2; exit 1; }

# With OpenGL and Direct2D off, Qt 6.4's Windows platform plugin still uses
# the OpenGL classes (dynamic OpenGL) and the DirectWrite font database that are
# then not built: leave those parts out of the plugin.
plugin="$source_dir/src/plugins/platforms/windows"
sed -i 's/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' "$plugin/qwindowswindow.cpp"
sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' "$plugin/qwindowsintegration.cpp"

# Qt records its toolchain file by path: keep a copy beside the installed Qt so
# the cache does not depend on where this work tree is.
cp "$here/../../cmake/mingw-w64-x86_64.cmake" "$prefix/mingw-w64-x86_64.cmake"

# The Debian source leaves out the tablet headers the Windows platform plugin
# includes, hence tabletevent off.
cmake -S "$source_dir" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_SHARED_LIBS=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_opengl=OFF \
  -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF -DFEATURE_vulkan=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF \
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF \
  >"$work/configure.log" 2>&1 || { tail -n 40 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" --parallel "$(nproc)" >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log" >&2; exit 1; }
cmake --install "$work/build" >"$work/install.log" 2>&1 || { tail -n 40 "$work/install.log" >&2; exit 1; }
rm -rf "$work"
touch "$stamp"
echo "$prefix"
