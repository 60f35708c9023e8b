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
XVFB_PID=""
CLIENT_PID=""
finish() {
    [ -n "$CLIENT_PID" ] && kill "$CLIENT_PID" 2>/dev/null || true
    [ -n "$CLIENT_PID" ] && wait "$CLIENT_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && wait "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap finish EXIT
trap 'exit 130' INT TERM

Xvfb -displayfd 9 -screen 0 1280x800x24 -nolisten tcp 9>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
tries=0
until grep -q '^[0-9][0-9]*$' "$WORK/display" 2>/dev/null; do
    tries=$((tries + 1))
    if ! kill -0 "$XVFB_PID" 2>/dev/null || [ "$tries" -gt 200 ]; then
        echo "Xvfb could not start" >&2
        exit 1
    fi
    sleep 0.1
done

"$DATAGEN" sample "$WORK/run" >/dev/null
cd "$WORK/run"
DISPLAY=":$(cat "$WORK/display")" TOVI_DATA_SIZES="$WORK/run/datasizes.txt" SDL_AUDIODRIVER=dummy \
    "$CLIENT" updated graphicbin:32 graphicinfobin:32 animebin:7 animeinfobin:7 graphicbinv2:6 \
    graphicinfobinv2:6 animebinv2:1 animeinfobinv2:1 IP:0:127.0.0.1:9030 graphicbinv3:22 \
    graphicinfobinv3:22 animebinv3:11 animeinfobinv3:11 graphicbin_orb2:2 graphicinfobin_orb2:2 \
    animebin_orb2:3 animeinfobin_orb2:3 graphicbin_orb3:1 graphicinfobin_orb3:1 animebin_orb3:2 \
    animeinfobin_orb3:2 coordinatebinv3:2 coordinateinfobinv3:2 graphicbin_jd:1 graphicinfobin_jd:1 \
    3Ddevice:1 windowmode >"$WORK/client.log" 2>&1 &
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
