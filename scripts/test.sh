#!/bin/sh
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test; then builds the fuzz targets with clang and runs each for a
# short time. Any sanitizer report fails the run, and so does any compiler
# warning in our own code (TOVI_WERROR).
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh

# TOVI_JOBS: parallel jobs of the builds and test runs (default: every core).
JOBS=${TOVI_JOBS:-$(nproc 2>/dev/null || echo 2)}

# Every #include runs down the client's floors (README, Layout).
python3 scripts/check_includes.py
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOVI_SANITIZE=ON -DTOVI_WERROR=ON
cmake --build build-test -j "$JOBS"

# One X server for the tests that drive the real SDL backend. Xvfb picks a
# free display number itself and writes it to the descriptor it is given once
# it accepts connections; the tests find the display in TOVI_TEST_DISPLAY.
# Without -noreset the server resets whenever its last client leaves and
# drops the connections that arrive meanwhile: a program that starts SDL
# again right after closing it (a test program run whole) would find no
# display.
XVFB_PID=""
XVFB_DIR=$(mktemp -d)
stop_xvfb() {
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    rm -rf "$XVFB_DIR"
}
trap stop_xvfb EXIT
trap 'exit 130' INT TERM
Xvfb -displayfd 9 -screen 0 1280x800x24 -nolisten tcp -noreset 9>"$XVFB_DIR/display" 2>"$XVFB_DIR/log" &
XVFB_PID=$!
tries=0
until grep -q '^[0-9][0-9]*$' "$XVFB_DIR/display" 2>/dev/null; do
    tries=$((tries + 1))
    if ! kill -0 "$XVFB_PID" 2>/dev/null || [ "$tries" -gt 200 ]; then
        echo "The X server for the tests (Xvfb) could not start:" >&2
        cat "$XVFB_DIR/log" >&2
        exit 1
    fi
    sleep 0.1
done
TOVI_TEST_DISPLAY=":$(cat "$XVFB_DIR/display")"
export TOVI_TEST_DISPLAY
echo "Tests that need a display use Xvfb on $TOVI_TEST_DISPLAY"

(cd build-test && ctest -j "$JOBS" --output-on-failure --no-tests=error)

# Every test program also runs whole: all its cases in a row in one process,
# as a developer runs it by hand. After each case the program puts the
# process back as a fresh one finds it (tests/support/case_reset.h), so a
# case that leaves state behind for the next one fails here. The programs run
# side by side, in the folder and with the environment CTest gives them.
# WHOLE_RUN's arguments: the build folder, the program, and settings
# (VARIABLE=VALUE) of the program's environment.
WHOLE_RUN='
build=$1 program=$2
shift 2
name=$(basename "$program")
log="$PWD/$build/whole/$name.log"
if (cd "$build/tests" && env TOVI_HEADLESS=1 "$@" "$program" --gtest_brief=1) > "$log" 2>&1; then
    echo "Run whole: $name passed"
else
    cat "$log"
    echo "Run whole failed: $name ($log)"
    exit 1
fi'
mkdir -p build-test/whole
if ! xargs -P "$JOBS" -I{} sh -c "$WHOLE_RUN" sh build-test {} < build-test/tests/test_programs.txt; then
    echo "A test program failed when run whole"
    exit 1
fi

# Test programs whose tests run threads, built with ThreadSanitizer in a
# build of their own and run both ways there: whole, and one test case a
# process, as CTest does. Add a program to the list when its tests start
# threads. The sound output's threads: mixer, audio device callback, music
# stream thread (test_sound starts and stops the client's own stream
# thread). The MIDI synthesizer loads its sound font on OpenMP threads that
# ThreadSanitizer cannot see into, so OpenMP keeps to one thread here.
TSAN_PROGRAMS="test_audio test_sound"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOVI_TSAN=ON -DTOVI_WERROR=ON
for program in $TSAN_PROGRAMS; do
    cmake --build build-tsan -j "$JOBS" --target "$program"
done
mkdir -p build-tsan/whole
for program in $TSAN_PROGRAMS; do
    echo "ThreadSanitizer: $program"
    bin="build-tsan/tests/$program"
    sh -c "$WHOLE_RUN" sh build-tsan "$PWD/$bin" OMP_NUM_THREADS=1 \
        TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
    cases=$("$bin" --gtest_list_tests | awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }')
    for name in $cases; do
        if ! OMP_NUM_THREADS=1 TOVI_HEADLESS=1 TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
            "$bin" --gtest_filter="$name" --gtest_brief=1 > build-tsan/last-case.log 2>&1; then
            cat build-tsan/last-case.log
            echo "ThreadSanitizer run failed: $program $name"
            exit 1
        fi
    done
done

# Fuzz targets: built with clang and libFuzzer, each run for a short time
# from its checked-in seeds (tests/fuzz/seeds/<target>) and the seeds the
# data generator writes (build-fuzz/seeds/<target>). A target's options file
# (tests/fuzz/<target>.options, one libFuzzer option a line) adds options.
# Each target works in a folder of its own in the build (build-fuzz/work):
# what the client code writes (its system log) and libFuzzer's crash files
# land there.
if ls tests/fuzz/*.cmake >/dev/null 2>&1; then
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVI_FUZZ=ON \
        -DTOVI_WERROR=ON
    cmake --build build-fuzz -j "$JOBS"
    root=$(pwd)
    rm -rf build-fuzz/seeds
    build-test/tests/datagen/tovi-datagen seeds build-fuzz/seeds
    for f in build-fuzz/tests/fuzz/fuzz_*; do
        [ -x "$f" ] || continue
        name=$(basename "$f")
        work="$root/build-fuzz/work/$name"
        mkdir -p "$root/build-fuzz/corpus/$name" "$work"
        seeds=""
        for dir in "$root/tests/fuzz/seeds/$name" "$root/build-fuzz/seeds/$name"; do
            if [ -d "$dir" ]; then
                seeds="$seeds $dir"
            fi
        done
        options=""
        if [ -f "tests/fuzz/$name.options" ]; then
            options=$(grep -v '^#' "tests/fuzz/$name.options" | tr '\n' ' ')
        fi
        echo "fuzzing $name"
        # The targets' own diagnostics (stdout, stderr) are closed; libFuzzer
        # and the sanitizers still report.
        (cd "$work" && "$root/$f" -max_total_time="${TOVI_FUZZ_SECONDS:-30}" -print_final_stats=0 \
            -close_fd_mask=3 -artifact_prefix="$work/" $options "$root/build-fuzz/corpus/$name" $seeds)
    done
fi
echo "All tests passed."
