# What the measuring scripts (startup_time.sh, idle_cpu.sh) share; they
# source it after setting WORK (a temporary folder of their own) and
# DATAGEN (the data generator). Not run by itself.

# The arguments the launcher starts the client with on the sample data set:
# drawing level 1, window mode.
CLIENT_ARGS="updated graphicbin:32 graphicinfobin:32 animebin:7 animeinfobin:7 graphicbinv2:6 graphicinfobinv2:6
    animebinv2:1 animeinfobinv2:1 IP:0:127.0.0.1:9030 graphicbinv3:22 graphicinfobinv3:22 animebinv3:11
    animeinfobinv3:11 graphicbin_orb2:2 graphicinfobin_orb2:2 animebin_orb2:3 animeinfobin_orb2:3
    graphicbin_orb3:1 graphicinfobin_orb3:1 animebin_orb3:2 animeinfobin_orb3:2 coordinatebinv3:2
    coordinateinfobinv3:2 graphicbin_jd:1 graphicinfobin_jd:1 3Ddevice:1 windowmode"

# Ends a process the script started (its id in $1; nothing when empty) and
# waits for it.
stop_started() {
    [ -n "$1" ] && kill "$1" 2>/dev/null || true
    [ -n "$1" ] && wait "$1" 2>/dev/null || true
}

# Starts an X server of the script's own (Xvfb), its process in XVFB_PID,
# and waits until it has written its display number to $WORK/display (it
# accepts connections from then on); ends the script when it cannot start.
start_own_xvfb() {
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
}

# Writes the sample data set into $WORK/run and goes there.
enter_sample_data() {
    "$DATAGEN" sample "$WORK/run" >/dev/null
    cd "$WORK/run"
}
