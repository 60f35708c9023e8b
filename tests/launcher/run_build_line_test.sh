#!/bin/sh
# The run command's one build line (scripts/run.sh) comes with the build's
# first compile, while the build still runs: a copy of the command in a
# folder of its own, with stand-ins for the build (a cmake that prints its
# first compile line and then stalls until the test lets it go on), the
# package installer, the data generator and the demo. The line must show
# while the build stalls, once, with the machine's awk, with an awk that
# holds its input until it ends (as mawk does with a pipe) and with none.
# A build that compiles nothing shows no line.
#
#   run_build_line_test.sh RUN_SCRIPT
set -eu
RUN=$1
. "$(dirname "$0")/script_test_lib.sh"


# The tree: the run command as it stands, and stand-ins for the scripts and
# the generator it calls.
mkdir -p "$WORK/tree/scripts" "$WORK/tree/build/tests/datagen"
cp "$RUN" "$WORK/tree/scripts/run.sh"
printf '#!/bin/sh\nexit 0\n' > "$WORK/tree/scripts/deps.sh"
printf '#!/bin/sh\necho "the demo runs"\n' > "$WORK/tree/scripts/run_demo.sh"
printf '#!/bin/sh\nmkdir -p "$2" && : > "$2/datasizes.txt"\n' > "$WORK/tree/build/tests/datagen/tovi-datagen"
chmod +x "$WORK/tree/scripts/"*.sh "$WORK/tree/build/tests/datagen/tovi-datagen"

# The build stand-in: configuring prints a line; building prints ninja's
# first compile line (or, with BUILD_NOTHING, that there is nothing to do)
# and stalls until build.go exists (a minute at most, against a hang),
# marks build.went-on, prints the link line and ends.
mkdir "$WORK/bin"
cat > "$WORK/bin/cmake" <<'END'
#!/bin/sh
if [ "$1" != --build ]; then
    echo "-- Build files have been written to: build"
    exit 0
fi
if [ -n "${BUILD_NOTHING:-}" ]; then
    echo "ninja: no work to do."
    exit 0
fi
echo "[1/2] Building CXX object client/CMakeFiles/tovi_client.dir/core/main.cpp.o"
n=0
until [ -f "$STALL/build.go" ] || [ "$n" -ge 1200 ]; do
    n=$((n + 1))
    sleep 0.05
done
touch "$STALL/build.went-on"
echo "[2/2] Linking CXX executable client/tovi42"
END
chmod +x "$WORK/bin/cmake"

# An awk that reads all of its input before it acts on any, and one that is
# not there.
mkdir "$WORK/blockawk" "$WORK/noawk"
REAL_AWK=$(command -v awk || true)
cat > "$WORK/blockawk/awk" <<END
#!/bin/sh
cat > "$WORK/blockawk/input"
[ -n "$REAL_AWK" ] || exit 127
exec "$REAL_AWK" "\$@" < "$WORK/blockawk/input"
END
printf '#!/bin/sh\necho "awk: not found" >&2\nexit 127\n' > "$WORK/noawk/awk"
chmod +x "$WORK/blockawk/awk" "$WORK/noawk/awk"

LINE="^Building the programs (several minutes the first time; the output goes to build/build.log)$"
run_case() {
    name=$1
    path=$2
    stall="$WORK/stall-$name"
    mkdir "$stall"
    rm -rf "$WORK/tree/build/build.log" "$WORK/tree/build/build.status" "$WORK/tree/run"
    PATH="$path" STALL="$stall" timeout 120 "$WORK/tree/scripts/run.sh" > "$WORK/out-$name" 2>&1 &
    echo $! > "$WORK/run-$name.pid"
    if ! wait_for has_line "$LINE" "$WORK/out-$name"; then
        fail "$name: no build line while the build stalls: $(cat "$WORK/out-$name")"
    fi
    [ ! -f "$stall/build.went-on" ] || fail "$name: the build line came only after the build went on"
    touch "$stall/build.go"
    wait "$(cat "$WORK/run-$name.pid")" || fail "$name: the run command failed: $(cat "$WORK/out-$name")"
    rm -f "$WORK/run-$name.pid"
    [ "$(grep -c "^Building the programs" "$WORK/out-$name")" -eq 1 ] || fail "$name: not one build line: $(cat "$WORK/out-$name")"
    has_line "^the demo runs$" "$WORK/out-$name" || fail "$name: the demo did not start: $(cat "$WORK/out-$name")"
    # The log keeps the build's whole output.
    has_line "^\[1/2\] Building" "$WORK/tree/build/build.log" && has_line "^\[2/2\] Linking" "$WORK/tree/build/build.log" ||
        fail "$name: the build's output is not in the log: $(cat "$WORK/tree/build/build.log")"
}

run_case machine-awk "$WORK/bin:$PATH"
run_case block-awk "$WORK/bin:$WORK/blockawk:$PATH"
run_case no-awk "$WORK/bin:$WORK/noawk:$PATH"

# A build that compiles nothing: no build line, and the demo starts.
rm -rf "$WORK/tree/build/build.log" "$WORK/tree/build/build.status"
BUILD_NOTHING=1 PATH="$WORK/bin:$PATH" STALL="$WORK" timeout 60 "$WORK/tree/scripts/run.sh" > "$WORK/out-nothing" 2>&1 ||
    fail "the run command failed without a build: $(cat "$WORK/out-nothing")"
[ "$(cat "$WORK/out-nothing")" = "the demo runs" ] || fail "not only the demo's line: $(cat "$WORK/out-nothing")"
echo "ok"
