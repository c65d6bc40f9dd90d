#!/usr/bin/env bash
# Builds the tool and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ and runs every test there. A sanitizer report ends the program
# that raised it with an error, so the test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DTESSARO_SANITIZE=ON >/dev/null
cmake --build build-asan --parallel "$(nproc)"

# Leaks are looked for too; the suppression file holds only leaks inside the
# system's libraries (see its comments), never one in our code.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"
