# What the tests of the run command's scripts share, sourced by each: a
# work folder removed at the end (with any stand-in whose process id a
# *.pid file there holds), failing with a reason, and waiting on a
# condition, bounded only against a hang.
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

has_line() { grep -q "$1" "$2" 2>/dev/null; }
