#!/bin/sh
# The demo's start and ending (scripts/run_demo.sh) with stand-ins for the
# server and the launcher: the launcher runs only once the server listens,
# however long that takes; a launcher closed without starting the client
# ends the demo at once; one that started a client ends it when that client
# ends. Either way the server is stopped. What the server writes on its
# error output while the demo runs shows as it comes. A server that cannot
# listen, or never says it does within the wait, ends the demo with one line
# and no launcher.
#
#   run_demo_test.sh RUN_DEMO_SCRIPT
set -eu
RUN_DEMO=$1
. "$(dirname "$0")/script_test_lib.sh"

alive() { kill -0 "$1" 2>/dev/null; }
dead() { ! kill -0 "$1" 2>/dev/null; }

# The server stand-in notes its process id, listens only once the test lets
# it (server.go; marked by server.ready and its one line, as the server
# prints it) and runs until stopped; once the test makes server.complain it
# writes one line on its error output. With SERVER_FAILS it ends at once, as
# a server whose port is taken does; with SERVER_SILENT it never listens.
cat > "$WORK/server" <<'END'
#!/bin/sh
echo $$ > server.pid
if [ -n "${SERVER_FAILS:-}" ]; then
    echo "tovi-testserver: cannot listen on port 9030: the port is in use (a demo still running?)" >&2
    exit 1
fi
until [ -f server.go ] && [ -z "${SERVER_SILENT:-}" ]; do
    sleep 0.05
done
touch server.ready
echo "tovi-testserver: the traffic is logged in testserver.log"
while :; do
    if [ -f server.complain ] && [ ! -f server.complained ]; then
        echo "tovi-testserver: a complaint while the demo runs" >&2
        touch server.complained
    fi
    sleep 0.05
done
END
# The launcher stand-in notes whether the server listened before it ran,
# starts a client (a long sleep) when START_CLIENT is set, logs its process
# id as the launcher does, and ends.
cat > "$WORK/launcher" <<'END'
#!/bin/sh
if [ -f server.ready ]; then touch launcher.after-server; else touch launcher.before-server; fi
if [ -n "${START_CLIENT:-}" ]; then
    sleep 600 &
    echo $! > client.pid
    echo "starting /x/tovi42: tovi42 updated" > Kestrune.log
    echo "started the client: process $!" >> Kestrune.log
fi
END
chmod +x "$WORK/server" "$WORK/launcher"

# 1. Closed without a client: the demo ends by itself, the server with it.
# The server is let listen only after the launcher has been seen not to
# start for 30 looks (a second and a half) after the server started: a demo that
# starts the launcher after a fixed pause, not on the server's line, fails
# here.
mkdir "$WORK/run1"
timeout 60 "$RUN_DEMO" "$WORK/run1" "$WORK/server" "$WORK/launcher" demo.script > "$WORK/out1" 2>&1 &
DEMO_PID=$!
echo "$DEMO_PID" > "$WORK/demo1.pid"
wait_for test -f "$WORK/run1/server.pid" || fail "the server was not started: $(cat "$WORK/out1")"
looks=0
while [ "$looks" -lt 30 ]; do
    [ ! -f "$WORK/run1/launcher.before-server" ] || fail "the launcher ran before the server listened"
    alive "$DEMO_PID" || fail "the demo ended before the server listened: $(cat "$WORK/out1")"
    looks=$((looks + 1))
    sleep 0.05
done
touch "$WORK/run1/server.go"
wait "$DEMO_PID" || fail "the demo did not end well after a launcher that started no client: $(cat "$WORK/out1")"
[ -f "$WORK/run1/launcher.after-server" ] || fail "the launcher did not run after the server listened"
wait_for dead "$(cat "$WORK/run1/server.pid")" || fail "the server still runs"
has_line "the traffic is logged in" "$WORK/out1" || fail "the server's line is not shown: $(cat "$WORK/out1")"
has_line "The demo has ended" "$WORK/out1" || fail "no closing line: $(cat "$WORK/out1")"
[ "$(wc -l < "$WORK/out1")" -eq 2 ] || fail "not the quiet start's two lines: $(cat "$WORK/out1")"

# 2. A client started: the demo waits for it and ends after it.
mkdir "$WORK/run2"
touch "$WORK/run2/server.go"
START_CLIENT=1 timeout 60 "$RUN_DEMO" "$WORK/run2" "$WORK/server" "$WORK/launcher" demo.script > "$WORK/out2" 2>&1 &
DEMO_PID=$!
echo "$DEMO_PID" > "$WORK/demo2.pid"
wait_for has_line "ends when the client" "$WORK/out2" || fail "the demo does not wait for the client: $(cat "$WORK/out2")"
alive "$DEMO_PID" || fail "the demo ended while its client runs"
alive "$(cat "$WORK/run2/server.pid")" || fail "the server stopped while the client runs"
# The server's complaint shows while the client still runs.
touch "$WORK/run2/server.complain"
wait_for has_line "a complaint while the demo runs" "$WORK/out2" ||
    fail "the server's error line is held back: $(cat "$WORK/out2")"
alive "$DEMO_PID" || fail "the demo ended while its client runs"
kill "$(cat "$WORK/run2/client.pid")"
wait "$DEMO_PID" || fail "the demo ended with an error: $(cat "$WORK/out2")"
wait_for dead "$(cat "$WORK/run2/server.pid")" || fail "the server still runs after the client ended"
[ -f "$WORK/run2/launcher.after-server" ] || fail "the launcher did not run after the server listened"

# 3. A server that cannot listen: one line with its reason, a non-zero
# status, and no launcher.
mkdir "$WORK/run3"
if SERVER_FAILS=1 timeout 60 "$RUN_DEMO" "$WORK/run3" "$WORK/server" "$WORK/launcher" demo.script > "$WORK/out3" 2>&1; then
    fail "the demo ended well without its server: $(cat "$WORK/out3")"
fi
[ "$(wc -l < "$WORK/out3")" -eq 1 ] || fail "not one line: $(cat "$WORK/out3")"
has_line "^The demo cannot start: .*the port is in use" "$WORK/out3" || fail "no reason given: $(cat "$WORK/out3")"
[ ! -f "$WORK/run3/launcher.before-server" ] && [ ! -f "$WORK/run3/launcher.after-server" ] ||
    fail "the launcher ran without a server"

# 4. A server that never says it listens: after the wait (a second here, a
# minute by default) one line says so, the status is non-zero, the server
# is stopped and no launcher runs.
mkdir "$WORK/run4"
if SERVER_SILENT=1 TOVI_DEMO_SERVER_WAIT=1 timeout 60 "$RUN_DEMO" "$WORK/run4" "$WORK/server" "$WORK/launcher" \
    demo.script > "$WORK/out4" 2>&1; then
    fail "the demo ended well without its server listening: $(cat "$WORK/out4")"
fi
[ "$(wc -l < "$WORK/out4")" -eq 1 ] || fail "not one line: $(cat "$WORK/out4")"
has_line "^The demo cannot start: the server did not listen within a second$" "$WORK/out4" ||
    fail "no reason given: $(cat "$WORK/out4")"
wait_for dead "$(cat "$WORK/run4/server.pid")" || fail "the silent server still runs"
[ ! -f "$WORK/run4/launcher.before-server" ] && [ ! -f "$WORK/run4/launcher.after-server" ] ||
    fail "the launcher ran without a server"
echo "ok"
