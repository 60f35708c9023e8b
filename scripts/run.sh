#!/bin/sh
# Builds the programs, writes the sample data set into run/ when it is
# missing, starts the scripted game server, and starts the
# launcher Kestrune with run/ as its working folder. The launcher starts the
# client tovi42 from its own folder (the build links it there) in run/.
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh

# The build's own lines go to build/build.log; the terminal gets one line
# while something is built, and the log's end when the build fails.
JOBS=$(nproc 2>/dev/null || echo 2)
mkdir -p build
build_failed() {
    tail -n 40 build/build.log >&2
    echo "The build failed; its whole output is in build/build.log" >&2
    exit 1
}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVI_TESTS=OFF > build/build.log 2>&1 || build_failed
# The one line comes with the build's first compile or link, if any. The
# shell's read takes the build's output a line at a time as it comes (an awk
# may read a pipe in blocks and hold the line back until the build ends);
# after the line the rest only goes to the log.
{
    cmake --build build -j "$JOBS" 2>&1
    echo $? > build/build.status
} | tee -a build/build.log | {
    while IFS= read -r line; do
        case $line in
        \[[0-9]*/[0-9]*\]\ Building* | \[[0-9]*/[0-9]*\]\ Linking*)
            echo "Building the programs (several minutes the first time; the output goes to build/build.log)"
            break
            ;;
        esac
    done
    cat > /dev/null
}
[ "$(cat build/build.status)" = 0 ] || build_failed

# No original data exist: the client runs on the sample data set of our own
# generator, written into run/ when it is missing or older than the tool. Its
# file names are the ones the launcher's data-file words ask for.
DATAGEN="$PWD/build/tests/datagen/tovi-datagen"
mkdir -p run
if [ ! -f run/datasizes.txt ] || [ "$DATAGEN" -nt run/datasizes.txt ]; then
    "$DATAGEN" sample run
fi
export TOVI_DATA_SIZES="${TOVI_DATA_SIZES:-$PWD/run/datasizes.txt}"

# The scripted game server answers the client on port 9030 of this machine
# (the launcher writes its host into the client's server entry) with the
# demo script, and serves the server list on port 80 of the list's web host
# (TOVI_LIST_HOST, 127.0.0.1 by default; port 80 needs root). Both it and
# the launcher work in run/, where the client and the server write their
# logs (testserver.log holds the server's traffic, Kestrune.log the
# client's command line). The demo ends when the client ends, or when the
# launcher is closed without starting it; the server stops with it.
# The environment (data sizes, settings) passes through the launcher to the
# client.
export TOVI_LAUNCHER_HOST="${TOVI_LAUNCHER_HOST:-127.0.0.1}"
ROOT=$PWD
exec ./scripts/run_demo.sh "$ROOT/run" "$ROOT/build/tests/server/tovi-testserver" "$ROOT/build/launcher/Kestrune" \
    "$ROOT/tests/server/demo.script" "$@"
