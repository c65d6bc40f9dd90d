#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each one for
# the given number of seconds (default 20), seeded from tests/data.
# Usage: bash scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
bash scripts/install-deps.sh --hardening
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=OFF -DTESSARO_FUZZ=ON
cmake --build build-fuzz --parallel "$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in build-fuzz/bin/fuzz_*; do targets+=("$(basename "$t")"); done
fi

for target in "${targets[@]}"; do
  corpus="build-fuzz/corpus/$target"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/$target"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  # Every XML file of the test data seeds the document readers and builders.
  case "$target" in
    fuzz_integer_text|fuzz_updater_parameters) ;;
    *) find tests/data examples -name '*.xml' -exec cp {} "$corpus"/ \; 2>/dev/null || true ;;
  esac
  echo "== $target for ${seconds}s"
  "build-fuzz/bin/$target" "$corpus" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
    -print_final_stats=1 2>&1 | tail -n 12
done
