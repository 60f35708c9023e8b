#!/bin/sh
# Plays the demo with built programs: starts the scripted game server in the
# run folder (its traffic goes to testserver.log there) and, once it listens,
# the launcher there with the given arguments. The launcher starts the client
# and ends, writing the client's process id into its log (Kestrune.log): the
# demo ends when that client has ended, or at once when the launcher started
# none. The server is stopped either way (also on Ctrl-C). A server that ends
# before it listens (its port taken, for example by a demo still running)
# ends the demo at once with one line saying why, and a non-zero status.
# Once it listens, what it writes on its error output reaches the terminal
# as it comes.
#
#   run_demo.sh RUN_FOLDER SERVER_PROGRAM LAUNCHER_PROGRAM SCRIPT [ARG...]
#
# The server listens on port 9030 (TOVI_DEMO_PORT) and serves the server
# list on port 80 of the list's web host when it may. A server that has not
# said it listens within a minute (TOVI_DEMO_SERVER_WAIT, in whole seconds)
# ends the demo the same way.
set -eu
if [ $# -lt 4 ]; then
    echo "usage: run_demo.sh RUN_FOLDER SERVER_PROGRAM LAUNCHER_PROGRAM SCRIPT [ARG...]" >&2
    exit 2
fi
RUN_FOLDER=$1
SERVER=$2
LAUNCHER=$3
SCRIPT=$4
shift 4
cd "$RUN_FOLDER"

# The server's own lines: its one line once it listens, and a reason when
# it cannot. Its error output is kept in a file until it listens (the start
# stays quiet; a server that cannot start gives its reason in one line),
# then followed onto the terminal.
LINES=$(mktemp -d)
SERVER_PID=""
FOLLOW_PID=""
stop_server() {
    if [ -n "$SERVER_PID" ]; then
        kill "$SERVER_PID" 2>/dev/null || true
        wait "$SERVER_PID" 2>/dev/null || true
    fi
    # The follower ends once the server has, after its last lines.
    if [ -n "$FOLLOW_PID" ]; then
        wait "$FOLLOW_PID" 2>/dev/null || true
    fi
    rm -rf "$LINES"
}
trap stop_server EXIT
trap 'exit 130' INT TERM

"$SERVER" --port "${TOVI_DEMO_PORT:-9030}" --script "$SCRIPT" --http-port 80 --log testserver.log \
    > "$LINES/out" 2> "$LINES/err" &
SERVER_PID=$!

# It prints its line once it listens; the wait is bounded against a hang.
# Anything but 1 to 99999 seconds (leading zeros aside) waits a minute.
WAIT_SECONDS=$(printf '%s' "${TOVI_DEMO_SERVER_WAIT:-}" | sed 's/^0*//')
case "$WAIT_SECONDS" in
'' | *[!0-9]* | ??????*) WAIT_SECONDS=60 ;;
esac
case "$WAIT_SECONDS" in
60) WAIT_WORDS="a minute" ;;
1) WAIT_WORDS="a second" ;;
*) WAIT_WORDS="$WAIT_SECONDS seconds" ;;
esac
tries=0
until [ -s "$LINES/out" ]; do
    if ! kill -0 "$SERVER_PID" 2>/dev/null; then
        wait "$SERVER_PID" 2>/dev/null || true
        SERVER_PID=""
        [ -s "$LINES/out" ] && break
        reason=$(head -n 1 "$LINES/err")
        echo "The demo cannot start: ${reason:-the server ended without saying why}" >&2
        exit 1
    fi
    tries=$((tries + 1))
    if [ "$tries" -ge $((WAIT_SECONDS * 10)) ]; then
        echo "The demo cannot start: the server did not listen within $WAIT_WORDS" >&2
        exit 1
    fi
    sleep 0.1
done
cat "$LINES/out"
# Its error output from the first line on, as it comes, until it ends (all
# of it at once when it has already ended).
if [ -n "$SERVER_PID" ]; then
    tail -n +1 -s 0.1 --pid="$SERVER_PID" -f "$LINES/err" >&2 &
    FOLLOW_PID=$!
else
    cat "$LINES/err" >&2
fi

rm -f Kestrune.log
"$LAUNCHER" "$@" || true

# The client is no child of this script: its end is seen by its process id.
CLIENT_PID=$(sed -n 's/^started the client: process \([0-9][0-9]*\)$/\1/p' Kestrune.log 2>/dev/null | tail -n 1)
if [ -n "$CLIENT_PID" ]; then
    echo "The demo ends when the client (process $CLIENT_PID) ends."
    while kill -0 "$CLIENT_PID" 2>/dev/null; do
        sleep 1
    done
fi
echo "The demo has ended."
