#!/bin/sh
# Measures the client idling on its title screen in a real window: starts an
# X server of its own (Xvfb), writes the sample data set into a temporary
# folder, starts the client there as the launcher does (drawing level 1,
# window mode), waits for the title screen and reads the process's CPU time
# and frame counter over a span. Prints the share of one core and the frames
# per second.
#
#   scripts/idle_cpu.sh [CLIENT] [SECONDS] [DATAGEN]
#
# CLIENT defaults to build-release/client/tovi42, SECONDS to 10, DATAGEN to
# the data generator beside it. The frame count is read from the client's
# memory (scripts/frame_rate.py).
set -eu
cd "$(dirname "$0")/.."
SCRIPTS="$PWD/scripts"
CLIENT=$(realpath "${1:-build-release/client/tovi42}")
SPAN=${2:-10}
BUILD=$(dirname "$(dirname "$CLIENT")")
DATAGEN=$(realpath "${3:-$BUILD/tests/datagen/tovi-datagen}")

WORK=$(mktemp -d)
. "$SCRIPTS/client_measure.sh"
XVFB_PID=""
CLIENT_PID=""
finish() {
    stop_started "$CLIENT_PID"
    stop_started "$XVFB_PID"
    rm -rf "$WORK"
}
trap finish EXIT
trap 'exit 130' INT TERM

start_own_xvfb
enter_sample_data
# shellcheck disable=SC2086
DISPLAY=":$(cat "$WORK/display")" TOVI_DATA_SIZES="$WORK/run/datasizes.txt" SDL_AUDIODRIVER=dummy \
    "$CLIENT" $CLIENT_ARGS >"$WORK/client.log" 2>&1 &
CLIENT_PID=$!

# The opening logos take about 20 seconds; the title screen follows
# (TOVI_IDLE_WAIT: seconds to wait before measuring, default 30).
sleep "${TOVI_IDLE_WAIT:-30}"
if ! kill -0 "$CLIENT_PID" 2>/dev/null; then
    echo "the client ended early:" >&2
    cat "$WORK/client.log" >&2
    exit 1
fi

ticks() { awk '{ print $14 + $15 }' "/proc/$CLIENT_PID/stat"; }
HZ=$(getconf CLK_TCK)
t0=$(ticks)
s0=$(date +%s.%N)
# The frame counter is read over the same span (from the process's memory,
# which does not disturb it).
f=$(python3 "$SCRIPTS/frame_rate.py" "$CLIENT_PID" "$CLIENT" "$SPAN" 2>/dev/null || true)
t1=$(ticks)
s1=$(date +%s.%N)
awk -v t0="$t0" -v t1="$t1" -v s0="$s0" -v s1="$s1" -v hz="$HZ" -v f="${f:-}" 'BEGIN {
    span = s1 - s0
    printf "CPU: %.1f%% of one core over %.1f s\n", 100 * (t1 - t0) / hz / span, span
    if (split(f, a, " ") == 2 && a[2] > 0)
        printf "frames: %d in %.1f s (%.1f per second)\n", a[1], a[2], a[1] / a[2]
}'
