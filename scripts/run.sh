#!/bin/sh
# Builds the programs, writes the sample data set into run/ when it is
# missing, starts the scripted game server, and starts the
# launcher Kestrune with run/ as its working folder. The launcher starts the
# client tovi42 from its own folder (the build links it there) in run/.
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh

JOBS=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVI_TESTS=OFF
cmake --build build -j "$JOBS"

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
# (TOVI_LIST_HOST, 127.0.0.1 by default; port 80 needs root). It keeps
# running after the launcher has started the client and has ended: Ctrl-C
# stops it. It works in run/, where it writes its system log, as the client
# does.
export TOVI_LAUNCHER_HOST="${TOVI_LAUNCHER_HOST:-127.0.0.1}"
ROOT=$PWD
(cd run && exec "$ROOT/build/tests/server/tovi-testserver" --port 9030 \
    --script "$ROOT/tests/server/demo.script" --http-port 80) &
SERVER_PID=$!
trap 'kill "$SERVER_PID" 2>/dev/null || true' EXIT INT TERM

# The environment (data sizes, settings) passes through the launcher to the
# client.
cd run
../build/launcher/Kestrune "$@"
echo "The scripted game server keeps running for the client; Ctrl-C stops it."
wait "$SERVER_PID"
