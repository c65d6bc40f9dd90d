#!/usr/bin/env bash
# Runs tessaro-cli.exe under Wine and the Linux tessaro-cli with the same
# arguments on the example project and the test fixtures, and compares exit
# status, standard output, standard error and every file written, byte for byte.
# Paths in the arguments are relative, so both name them alike; in what they
# print, Windows writes them with backslashes, which are the only difference
# allowed (in what they print, not in the files they write).
# Usage: bash scripts/windows/compare-cli.sh [WINDOWS_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
windows_build="$(realpath "${1:-build-windows}")"
linux_cli="$root/build/bin/tessaro-cli"
if [ ! -x "$linux_cli" ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON >/dev/null
  cmake --build build --target tessaro-cli
fi
windows_cli="$windows_build/bin/tessaro-cli.exe"

work="$windows_build/compare-cli"
rm -rf "$work"
mkdir -p "$work/projects" "$work/linux" "$work/windows"
projects=(examples/Line3)
for fixture in tests/data/eds/several_pdos tests/data/gsd/objects_map tests/data/image/missing_can_baud \
               tests/data/image/tables_2096 tests/data/check/faulty; do
  projects+=("$fixture")
done
for project in "${projects[@]}"; do
  cp -r "$project" "$work/projects/$(basename "$project")"
done
cp tests/data/image/Line3.bin "$work/projects/Line3.bin"

# Runs one command with both programs in the same folder; what each wrote is kept apart.
failures=0
cases=0
compare() {
  local name="$1"; shift
  cases=$((cases + 1))
  for system in linux windows; do
    rm -rf "$work/run"; mkdir -p "$work/run/out"
    cp -r "$work/projects" "$work/run/projects"
    local status=0
    if [ "$system" = linux ]; then
      (cd "$work/run" && "$linux_cli" "$@" >stdout 2>stderr) || status=$?
    else
      (cd "$work/run" && "$root/scripts/windows/wine-run.sh" "$windows_cli" "$@" >stdout 2>stderr) || status=$?
      sed -i 's|\\|/|g' "$work/run/stdout" "$work/run/stderr"
    fi
    echo "$status" >"$work/run/status"
    rm -rf "$work/$system/$name"
    mv "$work/run" "$work/$system/$name"
  done
  if ! diff -r "$work/linux/$name" "$work/windows/$name" >"$work/$name.diff"; then
    echo "compare-cli: $name differs (tessaro-cli $*):" >&2
    head -n 20 "$work/$name.diff" >&2
    failures=$((failures + 1))
  fi
}

for project in "${projects[@]}"; do
  p="projects/$(basename "$project")"
  n="$(basename "$project")"
  compare "$n-image" image "$p" -o out/bank.bin
  compare "$n-image-default" image "$p"
  compare "$n-eds" eds "$p" -o out/gateway.eds
  compare "$n-gsd" gsd "$p" -o out/gateway.gsd
  compare "$n-check" check "$p"
  compare "$n-map" map "$p" --csv out/io-list.csv
done
compare "Line3-inspect" inspect projects/Line3.bin
compare "usage" --help
compare "no-project" image projects/none
# The command line itself: one command's help, and mistakes (exit 2, that command's usage on stderr).
compare "image-help" image --help
compare "eds-without-o" eds projects/Line3
compare "map-csv-twice" map projects/Line3 --csv out/a.csv --csv out/b.csv
compare "gsd-unknown-option" gsd projects/Line3 -o out/gateway.gsd --force
compare "image-o-equals" image projects/Line3 -o=out/bank.bin

echo "compare-cli: $cases cases, $failures differ"
[ "$failures" -eq 0 ]
