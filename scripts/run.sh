#!/bin/sh
# Builds the programs and runs the client.
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh

JOBS=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVI_TESTS=OFF
cmake --build build -j "$JOBS"

# No original data exist: the client runs on the sample data set of our own
# generator, written into run/ when it is missing or older than the tool.
DATAGEN="$PWD/build/tests/datagen/tovi-datagen"
mkdir -p run
if [ ! -f run/datasizes.txt ] || [ "$DATAGEN" -nt run/datasizes.txt ]; then
    "$DATAGEN" sample run
fi
export TOVI_DATA_SIZES="${TOVI_DATA_SIZES:-$PWD/run/datasizes.txt}"
cd run
# The launcher's data-file words name the versioned files of the set.
# shellcheck disable=SC2046
exec ../build/client/tovi42 updated $("$DATAGEN" words) windowmode "$@"
