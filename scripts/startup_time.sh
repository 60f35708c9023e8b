#!/bin/sh
# Measures the client's start-up: the time from the process's start to its
# first presented frame (scripts/first_frame.py), several runs, in a real
# window under an X server of its own (Xvfb) and headless. The client starts
# on the sample data set as the launcher starts it (drawing level 1, window
# mode). Prints each run's seconds and the range.
#
# The client remembers in the user's settings folder whether the display's
# GL driver draws in software (so a later start need not load that driver
# to find out). The runs get a settings folder of their own, empty at first:
# the window's first start, with nothing known, is measured on its own line,
# then the runs that find the answer kept.
#
#   scripts/startup_time.sh [CLIENT] [RUNS] [DATAGEN]
#
# CLIENT defaults to build-release/client/tovi42, RUNS to 5, DATAGEN to the
# data generator beside the client. TOVI_CORE: a core to pin the client to
# (taskset), none by default; the measuring process stays unpinned.
set -eu
cd "$(dirname "$0")/.."
SCRIPTS="$PWD/scripts"
CLIENT=$(realpath "${1:-build-release/client/tovi42}")
RUNS=${2:-5}
BUILD=$(dirname "$(dirname "$CLIENT")")
DATAGEN=$(realpath "${3:-$BUILD/tests/datagen/tovi-datagen}")

WORK=$(mktemp -d)
XVFB_PID=""
finish() {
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
ARGS="updated graphicbin:32 graphicinfobin:32 animebin:7 animeinfobin:7 graphicbinv2:6 graphicinfobinv2:6
    animebinv2:1 animeinfobinv2:1 IP:0:127.0.0.1:9030 graphicbinv3:22 graphicinfobinv3:22 animebinv3:11
    animeinfobinv3:11 graphicbin_orb2:2 graphicinfobin_orb2:2 animebin_orb2:3 animeinfobin_orb2:3
    graphicbin_orb3:1 graphicinfobin_orb3:1 animebin_orb3:2 animeinfobin_orb3:2 coordinatebinv3:2
    coordinateinfobinv3:2 graphicbin_jd:1 graphicinfobin_jd:1 3Ddevice:1 windowmode"

measure() {
    label=$1
    shift
    times=""
    for run in $(seq "$RUNS"); do
        # shellcheck disable=SC2086
        t=$(env "$@" TOVI_DATA_SIZES="$WORK/run/datasizes.txt" SDL_AUDIODRIVER=dummy \
            python3 "$SCRIPTS/first_frame.py" 20 "$CLIENT" $ARGS || true)
        if [ "$t" = "none" ] || [ -z "$t" ]; then
            echo "$label: no frame within 20 s:" >&2
            cat client.log >&2
            exit 1
        fi
        times="$times $t"
    done
    echo "$times" | awk -v label="$label" '{
        lo = $1; hi = $1
        for (i = 2; i <= NF; i++) { if ($i < lo) lo = $i; if ($i > hi) hi = $i }
        printf "%s: first frame after %.3f-%.3f s (runs:%s)\n", label, lo, hi, $0 }'
}

RUNS_WANTED=$RUNS
RUNS=1
measure "window, first start" DISPLAY=":$(cat "$WORK/display")" XDG_CONFIG_HOME="$WORK/config"
RUNS=$RUNS_WANTED
measure window DISPLAY=":$(cat "$WORK/display")" XDG_CONFIG_HOME="$WORK/config"
measure headless TOVI_HEADLESS=1 XDG_CONFIG_HOME="$WORK/config"
