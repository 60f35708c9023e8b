#!/bin/sh
# Builds the programs and runs the client.
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh

JOBS=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVI_TESTS=OFF
cmake --build build -j "$JOBS"

mkdir -p run
cd run
exec ../build/client/tovi42 updated windowmode "$@"
