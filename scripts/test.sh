#!/bin/sh
# Builds and runs every test:
#   1. build-test: clang with AddressSanitizer and UndefinedBehaviorSanitizer
#      (the client at -O1, the test sources at -O0), with the fuzz targets:
#      the client, the platform layer and the scripted server carry
#      libFuzzer's coverage instrumentation as well, so they are compiled
#      once for the tests and the fuzz targets. CTest runs every test
#      program in shards of about a dozen cases, a process a shard, each
#      shard's cases in a shuffled order, so a case that needs another
#      case's leftovers fails.
#   2. build-opt: g++, optimised (RelWithDebInfo, as the run command builds);
#      every test program runs whole, all its cases in a row in one process
#      (the longest programs in a few shards side by side), so a case that
#      leaves state behind for the next one fails, and so does a test that
#      passes only on a slow client.
#   3. build-tsan: the programs whose tests run threads, with
#      ThreadSanitizer, whole and in CTest's shards.
#   4. fuzz: the fuzz targets of the first build, each run from its seeds
#      for a short time, side by side.
# The builds compile their sources in unity groups, several files a
# translation unit (TOVI_UNITY, cmake/unity_groups.py), but for the client,
# the platform layer, the launcher, the data generator and the scripted
# server in the optimised build, which are compiled file by file there as
# the run command compiles them.
# Any sanitizer report fails the run, and so does any compiler warning in our
# own code (TOVI_WERROR) in any of the builds. At its end (also when a phase
# fails) it prints a table of its phases with wall and CPU minutes, the
# kernel's share of the CPU and the bytes written.
#
# TOVI_JOBS: parallel jobs of the builds and test runs (default: every core).
# TOVI_CCACHE: 1 compiles through the compiler cache (ccache), 0 does not;
#   by default it does, but where CI is set: a CI machine starts with an
#   empty cache, where every compile misses and the cache only adds its own
#   work (a third more a compile).
# TOVI_FUZZ_SECONDS: how long each fuzz target runs (default 10).
# TOVI_WHOLE_RUNS: how many times the optimised whole runs repeat (default 1).
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
JOBS=${TOVI_JOBS:-$(nproc 2>/dev/null || echo 2)}
case "${TOVI_CCACHE:-}" in
    1) ;;
    0) export CCACHE_DISABLE=1 ;;
    *) if [ -n "${CI:-}" ] && [ "${CI:-}" != "false" ]; then export CCACHE_DISABLE=1; fi ;;
esac

# ------------------------------------------------------------ phase table
# Each phase's wall time from the clock, its CPU time from the shell's
# `times` (the children it waited for, and theirs), and the bytes its
# processes had written to storage from this shell's I/O counters (which
# also hold those of the children it waited for).
PHASES=$(mktemp)
phase_start() {
    PHASE_NAME=$1
    PHASE_T0=$(date +%s.%N)
    cpu_seconds
    PHASE_USER0=$USER_NOW
    PHASE_SYS0=$SYS_NOW
    PHASE_IO0=$(written_bytes)
    echo "=== $PHASE_NAME"
}
TIMES=$(mktemp)
cpu_seconds() {
    # The second line of `times`: children's user and system time. The
    # builtin runs in this shell (a pipe or $(...) would run it in a fresh
    # subshell, whose children have no time yet).
    times > "$TIMES"
    USER_NOW=$(awk 'NR == 2 { split($1, p, "m"); sub("s", "", p[2]); print p[1] * 60 + p[2] }' "$TIMES")
    SYS_NOW=$(awk 'NR == 2 { split($2, p, "m"); sub("s", "", p[2]); print p[1] * 60 + p[2] }' "$TIMES")
}
SHELL_PID=$$
written_bytes() {
    awk '$1 == "write_bytes:" { print $2 }' "/proc/$SHELL_PID/io" 2>/dev/null || echo 0
}
phase_end() {
    t1=$(date +%s.%N)
    cpu_seconds
    io1=$(written_bytes)
    echo "$PHASE_NAME $PHASE_T0 $t1 $PHASE_USER0 $USER_NOW $PHASE_SYS0 $SYS_NOW ${PHASE_IO0:-0} ${io1:-0}" >> "$PHASES"
    PHASE_NAME=""
}
print_phases() {
    if [ -n "${PHASE_NAME:-}" ]; then
        phase_end
        failed_phase=1
    fi
    echo
    echo "Phases (TOVI_JOBS=$JOBS, $(nproc 2>/dev/null || echo ?) cores seen; load $(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null || echo ?)):"
    awk 'BEGIN { printf "%-20s %9s %9s %12s %11s\n", "phase", "wall min", "CPU min", "kernel min", "written GB" }
        { w = ($3 - $2) / 60; k = ($7 - $6) / 60; c = ($5 - $4) / 60 + k; g = ($9 - $8) / 1e9
          tw += w; tc += c; tk += k; tg += g
          printf "%-20s %9.1f %9.1f %12.1f %11.1f\n", $1, w, c, k, g }
        END { printf "%-20s %9.1f %9.1f %12.1f %11.1f\n", "total", tw, tc, tk, tg }' "$PHASES"
    if [ -n "${failed_phase:-}" ]; then
        echo "(the last phase failed)"
    fi
    rm -f "$PHASES" "$TIMES"
}

# ------------------------------------------------------------ X server
# One X server for the tests that drive the real SDL backend. Xvfb picks a
# free display number itself and writes it to the descriptor it is given once
# it accepts connections; the tests find the display in TOVI_TEST_DISPLAY.
# Without -noreset the server resets whenever its last client leaves and
# drops the connections that arrive meanwhile: a program that starts SDL
# again right after closing it (a test program run whole) would find no
# display.
XVFB_PID=""
XVFB_DIR=$(mktemp -d)
on_exit() {
    status=$?
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    rm -rf "$XVFB_DIR"
    print_phases
    exit $status
}
trap on_exit EXIT
trap 'exit 130' INT TERM

start_xvfb() {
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
}

# ------------------------------------------------------------ install
phase_start install
./scripts/deps.sh
# Every #include runs down the client's floors (README, Layout).
python3 scripts/check_includes.py
phase_end

# The sanitizer builds carry line tables, not full debug information: a
# report still names every frame's function, file and line, and the builds
# take a third less disk. The optimised build keeps its -O2 code with the
# same small debug level (-g1); its test sources, at -O0, carry none: no
# sanitizer reads it there, and g++ compiles them a tenth faster.
SAN_FLAGS="-O1 -gline-tables-only"
# The programs link with LLVM's linker, in half the time of the system's.
LINK_FLAGS="-fuse-ld=lld"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# ------------------------------------------------------------ sanitizer build
phase_start build-test
# The benchmarks are built once, in the optimised build, where their figures
# mean something.
CC=clang CXX=clang++ cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOVI_SANITIZE=ON -DTOVI_WERROR=ON -DTOVI_BENCHMARKS=OFF \
    -DCMAKE_C_FLAGS_DEBUG="$SAN_FLAGS" -DCMAKE_CXX_FLAGS_DEBUG="$SAN_FLAGS" -DTOVI_TEST_SOURCE_FLAGS=-O0 \
    -DTOVI_UNITY=ON -DTOVI_FUZZ=ON -DCMAKE_EXE_LINKER_FLAGS="$LINK_FLAGS" > /dev/null
cmake --build build-test -j "$JOBS"
phase_end

start_xvfb

# The shards run their cases in the order of one seed a run (GoogleTest's
# shuffle): GTEST_RANDOM_SEED=N ./scripts/test.sh repeats a run's order.
GTEST_RANDOM_SEED=${GTEST_RANDOM_SEED:-$(( $(date +%s) % 99999 + 1 ))}
export GTEST_RANDOM_SEED
echo "The test shards shuffle their cases with the seed $GTEST_RANDOM_SEED (GTEST_RANDOM_SEED)"

phase_start test-sanitizers
(cd build-test && ctest -j "$JOBS" --output-on-failure --no-tests=error)
phase_end

# ------------------------------------------------------------ optimised build
phase_start build-opt
cmake -S . -B build-opt -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVI_WERROR=ON \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    "-DTOVI_TEST_SOURCE_FLAGS=-O0;-g0" -DTOVI_UNITY=ON "-DTOVI_UNITY_SKIP=tovi_client;platform;kestrune_lib;tovi_datagen;tovi_testserver" \
    -DCMAKE_EXE_LINKER_FLAGS="$LINK_FLAGS" > /dev/null
cmake --build build-opt -j "$JOBS"
phase_end

# WHOLE_RUN runs one test program whole (or one shard of it: SHARD of
# SHARDS, GoogleTest's own sharding, every SHARDS-th case in the program's
# order) in the folder and with the environment CTest gives it. Its
# arguments: the build folder, the program, the shard ("I/N" or "-"), and
# settings (VARIABLE=VALUE) of the program's environment.
WHOLE_RUN='
build=$1 program=$2 shard=$3
shift 3
name=$(basename "$program")
set --  "$@" TOVI_HEADLESS=1
label=$name
if [ "$shard" != "-" ]; then
    label="$name (shard $shard)"
    set -- "$@" GTEST_SHARD_INDEX=${shard%/*} GTEST_TOTAL_SHARDS=${shard#*/}
    name="$name.${shard%/*}"
fi
log="$PWD/$build/whole/$name.log"
start=$(date +%s)
if (cd "$build/tests" && env "$@" "$program" --gtest_brief=1) > "$log" 2>&1; then
    echo "Run whole: $label passed in $(( $(date +%s) - start )) s"
else
    cat "$log"
    echo "Run whole failed: $label ($log)"
    exit 1
fi'

# The programs with the most cases run in shards, so that no one program
# holds the phase up.
whole_list() {
    for program in $(cat "$1/tests/test_programs.txt"); do
        case $(basename "$program") in
            test_battle) shards=6 ;;
            test_login|test_ui) shards=4 ;;
            test_core|test_field|test_gfx|test_golden) shards=2 ;;
            *) shards=1 ;;
        esac
        if [ "$shards" = 1 ]; then
            echo "$program -"
        else
            i=0
            while [ "$i" -lt "$shards" ]; do
                echo "$program $i/$shards"
                i=$((i + 1))
            done
        fi
    done
}

# TOVI_WHOLE_RUNS: how many times the whole runs repeat (default 1), to
# show that none of them passes only by luck.
round=1
while [ "$round" -le "${TOVI_WHOLE_RUNS:-1}" ]; do
    phase_start test-optimised
    mkdir -p build-opt/whole
    if ! whole_list build-opt | xargs -P "$JOBS" -L 1 sh -c "$WHOLE_RUN" sh build-opt; then
        echo "A test program failed when run whole (round $round)"
        exit 1
    fi
    phase_end
    round=$((round + 1))
done

# ------------------------------------------------------------ ThreadSanitizer
# Test programs whose tests run threads, built with ThreadSanitizer in a
# build of their own and run both ways there: whole, and in shards, as CTest
# runs them. Add a program to the list when its tests start
# threads. The sound output's threads: mixer, audio device callback, music
# stream thread (test_sound starts and stops the client's own stream
# thread). The MIDI synthesizer loads its sound font on OpenMP threads that
# ThreadSanitizer cannot see into, so OpenMP keeps to one thread here.
TSAN_PROGRAMS="test_audio test_sound"
phase_start build-tsan
CC=clang CXX=clang++ cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOVI_TSAN=ON -DTOVI_WERROR=ON \
    -DCMAKE_C_FLAGS_DEBUG="$SAN_FLAGS" -DCMAKE_CXX_FLAGS_DEBUG="$SAN_FLAGS" -DTOVI_TEST_SOURCE_FLAGS=-O0 \
    -DTOVI_UNITY=ON -DCMAKE_EXE_LINKER_FLAGS="$LINK_FLAGS" > /dev/null
# shellcheck disable=SC2086
cmake --build build-tsan -j "$JOBS" --target $TSAN_PROGRAMS
phase_end

phase_start test-tsan
mkdir -p build-tsan/whole
TSAN_ENV="OMP_NUM_THREADS=1 TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1"
# Whole, side by side ...
for program in $TSAN_PROGRAMS; do
    echo "$ROOT/build-tsan/tests/$program"
done > build-tsan/runs.txt
# shellcheck disable=SC2086
if ! xargs -P "$JOBS" -I{} sh -c "$WHOLE_RUN" sh build-tsan {} - $TSAN_ENV < build-tsan/runs.txt; then
    echo "A ThreadSanitizer run failed"
    exit 1
fi
# ... then in their CTest shards, as the sanitizer build runs them.
tsan_programs_regex="^($(echo "$TSAN_PROGRAMS" | tr ' ' '|'))\\."
# shellcheck disable=SC2086
(cd build-tsan && env $TSAN_ENV ctest -j "$JOBS" --output-on-failure --no-tests=error -R "$tsan_programs_regex")
phase_end

# ------------------------------------------------------------ fuzzing
# Fuzz targets: built with clang and libFuzzer in the sanitizer build
# (build-test/tests/fuzz), each run for a short time from its checked-in
# seeds (tests/fuzz/seeds/<target>) and the seeds the data generator writes
# (build-test/fuzz/seeds/<target>), side by side. A target's options file
# (tests/fuzz/<target>.options, one libFuzzer option a line, @ROOT@ for the
# source tree's root) adds options.
# Each target works in a folder of its own in the build (build-test/fuzz/work):
# what the client code writes (its system log) and libFuzzer's crash files
# land there.
phase_start fuzz
rm -rf build-test/fuzz/seeds
build-test/tests/datagen/tovi-datagen seeds build-test/fuzz/seeds
export ROOT
FUZZ_ONE='
f=$1
name=$(basename "$f")
work="$ROOT/build-test/fuzz/work/$name"
mkdir -p "$ROOT/build-test/fuzz/corpus/$name" "$work"
seeds=""
for dir in "$ROOT/tests/fuzz/seeds/$name" "$ROOT/build-test/fuzz/seeds/$name"; do
    if [ -d "$dir" ]; then
        seeds="$seeds $dir"
    fi
done
options=""
if [ -f "$ROOT/tests/fuzz/$name.options" ]; then
    options=$(grep -v "^#" "$ROOT/tests/fuzz/$name.options" | sed "s|@ROOT@|$ROOT|g" | tr "\n" " ")
fi
# The targets own diagnostics (stdout, stderr) are closed; libFuzzer and
# the sanitizers still report, into the log.
# shellcheck disable=SC2086
if (cd "$work" && "$f" -max_total_time="${TOVI_FUZZ_SECONDS:-10}" -print_final_stats=1 \
        -close_fd_mask=3 -artifact_prefix="$work/" $options "$ROOT/build-test/fuzz/corpus/$name" $seeds) \
        > "$work/fuzz.log" 2>&1; then
    echo "fuzzed $name: $(grep -m1 "stat::number_of_executed_units" "$work/fuzz.log" | sed "s/.*: *//") runs"
else
    tail -n 60 "$work/fuzz.log"
    echo "Fuzz target failed: $name ($work/fuzz.log)"
    exit 1
fi'
if ! find build-test/tests/fuzz -maxdepth 1 -name 'fuzz_*' -type f -perm -u+x | sort |
        xargs -P "$JOBS" -I{} sh -c "$FUZZ_ONE" sh "$ROOT/{}"; then
    echo "A fuzz target failed"
    exit 1
fi
phase_end
echo "All tests passed."
