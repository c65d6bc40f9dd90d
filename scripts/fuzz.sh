#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each one for
# the given number of seconds (default 20), seeded from tests/data and examples/.
# Stops with status 1 at the first target that crashes, hangs (over 1 s per
# input) or raises a sanitizer report; the input that did it is kept in
# build-fuzz/findings/.
# Usage: bash scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
bash scripts/install-deps.sh --hardening
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=OFF -DTESSARO_FUZZ=ON >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target fuzz_targets

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in build-fuzz/bin/fuzz_*; do targets+=("$(basename "$t")"); done
fi

documents=(ParGen.xml sdo.xml sdo_client.xml pdo.xml NodeGuard.xml)

# Writes one seed per project folder of the test data: its five documents cut
# apart by "====" lines, the way fuzz/fuzz_support.h's FuzzProject reads them.
project_seeds() {
  local corpus="$1" folder name i
  while IFS= read -r folder; do
    name="project_$(echo "$folder" | tr '/' '_')"
    : >"$corpus/$name"
    for i in "${!documents[@]}"; do
      [ "$i" -gt 0 ] && printf '\n====\n' >>"$corpus/$name"
      [ -f "$folder/${documents[$i]}" ] && cat "$folder/${documents[$i]}" >>"$corpus/$name"
    done
  done < <(find tests/data examples -name '*.xml' -printf '%h\n' | sort -u)
}

status=0
mkdir -p build-fuzz/findings
for target in "${targets[@]}"; do
  corpus="build-fuzz/corpus/$target"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/$target"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  # The inputs a target once failed on, which the test suite replays too.
  [ -d "tests/data/fuzz/$target" ] && cp -r "tests/data/fuzz/$target"/. "$corpus"/
  case "$target" in
    fuzz_integer_text|fuzz_updater_parameters) ;;
    fuzz_image_builder|fuzz_gsd_writer) project_seeds "$corpus" ;;
    fuzz_eds_writer) find tests/data examples -name 'pdo.xml' -exec sh -c 'cp "$1" "$2/$(echo "$1" | tr / _)"' _ {} "$corpus" \; ;;
    fuzz_eds_reader) find tests/data -name '*.eds' -exec sh -c 'cp "$1" "$2/$(echo "$1" | tr / _)"' _ {} "$corpus" \; ;;
    *) find tests/data examples -name '*.xml' -exec sh -c 'cp "$1" "$2/$(echo "$1" | tr / _)"' _ {} "$corpus" \; ;;
  esac
  echo "== $target for ${seconds}s"
  log="build-fuzz/$target.log"
  if "build-fuzz/bin/$target" "$corpus" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
      -artifact_prefix="build-fuzz/findings/$target-" -print_final_stats=1 >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^stat::average_exec_per_sec|^#[0-9]+.*DONE' "$log" || true
  else
    tail -n 40 "$log"
    echo "== $target FAILED (log: $log)"
    status=1
  fi
done
exit $status
