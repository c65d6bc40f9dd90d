#!/usr/bin/env bash
# The Windows build, from this Linux machine: installs what is missing, builds
# Qt for Windows once (scripts/windows/build-qt.sh, cached outside the work
# tree), cross-builds tessaro.exe, tessaro-cli.exe and every test into
# build-windows/, runs the whole test suite under Wine, compares tessaro-cli.exe
# with the Linux tessaro-cli, and packages build-windows/dist/: a folder, a .zip
# and an NSIS installer. Then starts the packaged program under Wine and Xvfb.
# Exits non-zero when any step fails, after printing the test summary.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="$root/build-windows"

bash scripts/install-deps.sh --windows
qt_prefix="$(bash scripts/windows/build-qt.sh | tail -n 1)"

cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/windows/wine-run.sh"
cmake --build "$build" --parallel "$(nproc)"

# One Wine prefix for the build, made once; the tests change its registry.
export WINEPREFIX="$build/wine-prefix"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the Wine prefix $WINEPREFIX"
  WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init >/dev/null 2>&1
fi
# Wine passes no QT_* variable to Windows programs, so the tests' offscreen
# platform lives in the prefix's user environment; the smoke test of the
# package asks for the windows platform explicitly.
scripts/windows/wine-run.sh reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /t REG_SZ /d offscreen /f >/dev/null

status=0
echo "== Tests under Wine"
# The tests run one at a time: several Wine processes starting at once slow
# each other more than they gain.
if ! QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure --timeout 600; then
  status=1
fi

echo "== tessaro-cli.exe against the Linux tessaro-cli"
bash scripts/windows/compare-cli.sh "$build" || status=1

echo "== Package"
bash scripts/windows/package.sh "$build" || status=1

echo "== The packaged program under Wine and Xvfb"
bash scripts/windows/smoke-package.sh "$build" || status=1

[ "$status" -eq 0 ] && echo "build-windows: every step passed; the package is in $build/dist"
exit "$status"
