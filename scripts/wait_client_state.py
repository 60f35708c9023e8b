#!/usr/bin/env python3
"""Waits until a running client's game mode and screen step (its symbols
GameMode and ScreenStep, read from its memory as frame_rate.py reads the
frame counter) are the ones given, or a time limit passes. Exits 0 once they
are, 1 at the limit or when the client has ended (printing the last values
read), 2 when the symbols are not found.

    wait_client_state.py PID PROGRAM MODE STEP [SECONDS]
"""
import os
import struct
import subprocess
import sys
import time


def main():
    pid, program = sys.argv[1], os.path.realpath(sys.argv[2])
    want = (int(sys.argv[3]), int(sys.argv[4]))
    limit = float(sys.argv[5]) if len(sys.argv) > 5 else 60.0
    offsets = {}
    symbols = subprocess.run(["nm", program], capture_output=True, text=True).stdout
    for line in symbols.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[2] in ("GameMode", "ScreenStep"):
            offsets[parts[2]] = int(parts[0], 16)
    base = None
    with open(f"/proc/{pid}/maps") as maps:
        for line in maps:
            fields = line.split()
            if len(fields) >= 6 and fields[5] == program and int(fields[2], 16) == 0:
                base = int(fields[0].split("-")[0], 16)
                break
    if len(offsets) != 2 or base is None:
        print("the client's GameMode and ScreenStep were not found", file=sys.stderr)
        sys.exit(2)

    deadline = time.monotonic() + limit
    now = None
    while True:
        try:
            with open(f"/proc/{pid}/mem", "rb") as mem:
                mem.seek(base + offsets["GameMode"])
                mode = struct.unpack("<i", mem.read(4))[0]
                mem.seek(base + offsets["ScreenStep"])
                step = struct.unpack("<i", mem.read(4))[0]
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
