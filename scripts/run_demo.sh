#!/bin/sh
# Plays the demo with built programs: starts the scripted game server in the
# run folder (its traffic goes to testserver.log there), then the launcher
# there with the given arguments. The launcher starts the client and ends,
# writing the client's process id into its log (Kestrune.log): the demo ends
# when that client has ended, or at once when the launcher started none. The
# server is stopped either way (also on Ctrl-C).
#
#   run_demo.sh RUN_FOLDER SERVER_PROGRAM LAUNCHER_PROGRAM SCRIPT [ARG...]
#
# The server listens on port 9030 (TOVI_DEMO_PORT) and serves the server
# list on port 80 of the list's web host when it may.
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
rm -f Kestrune.log

"$SERVER" --port "${TOVI_DEMO_PORT:-9030}" --script "$SCRIPT" --http-port 80 --log testserver.log &
SERVER_PID=$!
stop_server() {
    kill "$SERVER_PID" 2>/dev/null || true
    wait "$SERVER_PID" 2>/dev/null || true
}
trap stop_server EXIT
trap 'exit 130' INT TERM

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
