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
. "$SCRIPTS/client_measure.sh"
XVFB_PID=""
finish() {
    stop_started "$XVFB_PID"
    rm -rf "$WORK"
}
trap finish EXIT
trap 'exit 130' INT TERM

start_own_xvfb
enter_sample_data

measure() {
    label=$1
    shift
    times=""
    for run in $(seq "$RUNS"); do
        # shellcheck disable=SC2086
        t=$(env "$@" TOVI_DATA_SIZES="$WORK/run/datasizes.txt" SDL_AUDIODRIVER=dummy \
            python3 "$SCRIPTS/first_frame.py" 20 "$CLIENT" $CLIENT_ARGS || true)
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
