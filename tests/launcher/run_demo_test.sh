#!/bin/sh
# The demo's ending (scripts/run_demo.sh) with stand-ins for the server and
# the launcher: a launcher closed without starting the client ends the demo
# at once; one that started a client ends it when that client ends. Either
# way the server is stopped.
#
#   run_demo_test.sh RUN_DEMO_SCRIPT
set -eu
RUN_DEMO=$1
WORK=$(mktemp -d)
trap 'kill $(cat "$WORK"/*.pid 2>/dev/null) 2>/dev/null || true; rm -rf "$WORK"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits (bounded against a hang) until the command succeeds.
wait_for() {
    n=0
    until "$@"; do
        n=$((n + 1))
        [ "$n" -lt 300 ] || return 1
        sleep 0.1
    done
}

alive() { kill -0 "$1" 2>/dev/null; }
dead() { ! kill -0 "$1" 2>/dev/null; }
has_line() { grep -q "$1" "$2" 2>/dev/null; }

# The server stand-in notes its process id and runs until stopped.
cat > "$WORK/server" <<'END'
#!/bin/sh
echo $$ > server.pid
exec sleep 600
END
# The launcher stand-in starts a client (a long sleep) when START_CLIENT is
# set, logs its process id as the launcher does, and ends.
cat > "$WORK/launcher" <<'END'
#!/bin/sh
if [ -n "${START_CLIENT:-}" ]; then
    sleep 600 &
    echo $! > client.pid
    echo "starting /x/tovi42: tovi42 updated" > Kestrune.log
    echo "started the client: process $!" >> Kestrune.log
fi
END
chmod +x "$WORK/server" "$WORK/launcher"

# 1. Closed without a client: the demo ends by itself, the server with it.
mkdir "$WORK/run1"
timeout 60 "$RUN_DEMO" "$WORK/run1" "$WORK/server" "$WORK/launcher" demo.script > "$WORK/out1" 2>&1 ||
    fail "the demo did not end after a launcher that started no client: $(cat "$WORK/out1")"
[ -f "$WORK/run1/server.pid" ] || fail "the server was not started"
wait_for dead "$(cat "$WORK/run1/server.pid")" || fail "the server still runs"
has_line "The demo has ended" "$WORK/out1" || fail "no closing line: $(cat "$WORK/out1")"

# 2. A client started: the demo waits for it and ends after it.
mkdir "$WORK/run2"
START_CLIENT=1 timeout 60 "$RUN_DEMO" "$WORK/run2" "$WORK/server" "$WORK/launcher" demo.script > "$WORK/out2" 2>&1 &
DEMO_PID=$!
wait_for has_line "ends when the client" "$WORK/out2" || fail "the demo does not wait for the client: $(cat "$WORK/out2")"
alive "$DEMO_PID" || fail "the demo ended while its client runs"
alive "$(cat "$WORK/run2/server.pid")" || fail "the server stopped while the client runs"
kill "$(cat "$WORK/run2/client.pid")"
wait "$DEMO_PID" || fail "the demo ended with an error: $(cat "$WORK/out2")"
wait_for dead "$(cat "$WORK/run2/server.pid")" || fail "the server still runs after the client ended"
echo "ok"
