#!/bin/sh
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test; then builds the fuzz targets with clang and runs each for a
# short time. Any sanitizer report fails the run.
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh

JOBS=$(nproc 2>/dev/null || echo 2)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOVI_SANITIZE=ON
cmake --build build-test -j "$JOBS"
(cd build-test && ctest -j "$JOBS" --output-on-failure --no-tests=error)

# Fuzz targets: built with clang and libFuzzer, each run for a short time.
if ls tests/fuzz/*.cmake >/dev/null 2>&1; then
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVI_FUZZ=ON
    cmake --build build-fuzz -j "$JOBS"
    for f in build-fuzz/tests/fuzz/fuzz_*; do
        [ -x "$f" ] || continue
        name=$(basename "$f")
        mkdir -p "build-fuzz/corpus/$name"
        seeds="tests/fuzz/seeds/$name"
        [ -d "$seeds" ] || seeds=""
        echo "fuzzing $name"
        "$f" -max_total_time="${TOVI_FUZZ_SECONDS:-30}" -print_final_stats=0 \
            "build-fuzz/corpus/$name" $seeds
    done
fi
echo "All tests passed."
