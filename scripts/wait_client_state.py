#!/usr/bin/env python3
"""Waits until a running client's game mode and screen step (its symbols
GameMode and ScreenStep, read from its memory as frame_rate.py reads the
frame counter) are the ones given, or a time limit passes. Exits 0 once they
are, 1 at the limit or when the client has ended (printing the last values
read), 2 when the symbols are not found.

    wait_client_state.py PID PROGRAM MODE STEP [SECONDS]
"""
import os
import sys
import time

from client_memory import load_address, read_int, symbol_offsets


def main():
    pid, program = sys.argv[1], os.path.realpath(sys.argv[2])
    want = (int(sys.argv[3]), int(sys.argv[4]))
    limit = float(sys.argv[5]) if len(sys.argv) > 5 else 60.0
    offsets = symbol_offsets(program, ["GameMode", "ScreenStep"])
    base = load_address(pid, program)
    if len(offsets) != 2 or base is None:
        print("the client's GameMode and ScreenStep were not found", file=sys.stderr)
        sys.exit(2)

    deadline = time.monotonic() + limit
    now = None
    while True:
        try:
            with open(f"/proc/{pid}/mem", "rb") as mem:
                mode = read_int(mem, base + offsets["GameMode"])
                step = read_int(mem, base + offsets["ScreenStep"])
            now = (mode, step)
        except OSError:
            break
        if now == want:
            sys.exit(0)
        if time.monotonic() > deadline:
            break
        time.sleep(0.1)
    print(f"the client is at mode/step {now}, not {want}", file=sys.stderr)
    sys.exit(1)


main()
