#!/bin/sh
# Measures the client idling in a real window: starts an X server of its own
# (Xvfb), writes the sample data set into a temporary folder, starts the
# client there as the launcher does (drawing level 1, window mode), waits for
# the screen to measure and reads the process's CPU time and frame counter
# over a span. Prints the share of one core and the frames per second.
#
#   scripts/idle_cpu.sh [CLIENT] [SECONDS] [DATAGEN]
#
# CLIENT defaults to build-release/client/tovi42, SECONDS to 10, DATAGEN to
# the data generator beside it. The frame count is read from the client's
# memory (scripts/frame_rate.py).
#
# TOVI_IDLE_MODE picks the screen: "title" (the default) waits on the title
# screen; "field" starts the scripted game server (tests/server, beside the
# client in its build) on the demo script without its timed rules, so
# nothing but the entry's own song, ambient sound and animations plays,
# logs in as a player would (clicks and keys sent to the window with
# xdotool, each screen waited for by the client's own game mode and step,
# scripts/wait_client_state.py), enters the first character and measures
# standing in the field. TOVI_CORE: a core to pin the client to (taskset).
# TOVI_IDLE_SHOT: a PNG file to save what the X server shows after the
# measurement (to see that the window kept its picture).
set -eu
cd "$(dirname "$0")/.."
SCRIPTS="$PWD/scripts"
CLIENT=$(realpath "${1:-build-release/client/tovi42}")
SPAN=${2:-10}
BUILD=$(dirname "$(dirname "$CLIENT")")
DATAGEN=$(realpath "${3:-$BUILD/tests/datagen/tovi-datagen}")
MODE=${TOVI_IDLE_MODE:-title}
case "$MODE" in
title | field) ;;
*)
    echo "TOVI_IDLE_MODE is title or field, not $MODE" >&2
    exit 2
    ;;
esac

# The tools the chosen mode drives, checked before anything starts (the
# test command does not install them).
need=""
[ "$MODE" = field ] && need="xdotool"
[ -n "${TOVI_IDLE_SHOT:-}" ] && need="$need xwd convert"
for tool in $need; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is missing (Debian: xdotool for the field mode, x11-apps and imagemagick for TOVI_IDLE_SHOT)" >&2
        exit 2
    fi
done

WORK=$(mktemp -d)
. "$SCRIPTS/client_measure.sh"
XVFB_PID=""
CLIENT_PID=""
SERVER_PID=""
finish() {
    stop_started "$CLIENT_PID"
    stop_started "$SERVER_PID"
    stop_started "$XVFB_PID"
    rm -rf "$WORK"
}
trap finish EXIT
trap 'exit 130' INT TERM

start_own_xvfb
GAME_PORT=9030
if [ "$MODE" = field ]; then
    # Two free ports of this machine for the game server and its web host
    # (the server list), so that runs side by side do not meet.
    set -- $(python3 -c 'import socket
s = [socket.socket() for _ in range(2)]
for x in s: x.bind(("127.0.0.1", 0))
print(" ".join(str(x.getsockname()[1]) for x in s))')
    GAME_PORT=$1
    HTTP_PORT=$2
    # The demo script without its timed rules ("at ..." and "after ..."),
    # beside the map files it names.
    grep -v -e '^at ' -e '^after ' tests/server/demo.script > "$WORK/idle.script"
    cp tests/server/*.map "$WORK/"
    "$BUILD/tests/server/tovi-testserver" --port "$GAME_PORT" --http-port "$HTTP_PORT" \
        --script "$WORK/idle.script" --log "$WORK/testserver.log" >/dev/null 2>&1 &
    SERVER_PID=$!
    export TOVI_LIST_HOST="127.0.0.1:$HTTP_PORT"
fi
enter_sample_data
PIN=""
[ -n "${TOVI_CORE:-}" ] && PIN="taskset -c $TOVI_CORE"
export DISPLAY=":$(cat "$WORK/display")"
# shellcheck disable=SC2086
TOVI_DATA_SIZES="$WORK/run/datasizes.txt" SDL_AUDIODRIVER=dummy \
    $PIN "$CLIENT" $(echo "$CLIENT_ARGS" | sed "s/IP:0:127.0.0.1:9030/IP:0:127.0.0.1:$GAME_PORT/") \
    >"$WORK/client.log" 2>&1 &
CLIENT_PID=$!

if [ "$MODE" = field ]; then
    # The login as the road tests do it (tests/login/client_road.h): the
    # account box, the account, Tab, the password, OK; the first server of
    # the list; the enter button of the character in slot 0.
    at_state() {
        if ! python3 "$SCRIPTS/wait_client_state.py" "$CLIENT_PID" "$CLIENT" "$1" "$2" 90; then
            echo "the client did not reach $3:" >&2
            cat "$WORK/client.log" >&2
            exit 1
        fi
    }
    click() { xdotool mousemove --window "$WINDOW" "$1" "$2" click 1; }
    at_state 1 3 "the login form"
    WINDOW=$(xdotool search --sync --pid "$CLIENT_PID" | head -n 1)
    sleep 1
    click 300 370
    sleep 0.3
    xdotool type --window "$WINDOW" --delay 50 demo
    xdotool key --window "$WINDOW" Tab
    xdotool type --window "$WINDOW" --delay 50 pw
    sleep 0.3
    click 250 455
    at_state 2 1 "the server list"
    sleep 1
    click 150 120
    at_state 3 11 "character select"
    sleep 1
    click 96 325
    at_state 9 3 "the field"
    # The entry's own effects and notices settle first.
    sleep "${TOVI_IDLE_WAIT:-5}"
else
    # The opening logos take about 20 seconds; the title screen follows
    # (TOVI_IDLE_WAIT: seconds to wait before measuring, default 30).
    sleep "${TOVI_IDLE_WAIT:-30}"
fi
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
if [ -n "${TOVI_IDLE_SHOT:-}" ]; then
    xwd -root -silent | convert xwd:- "png:$TOVI_IDLE_SHOT"
fi
