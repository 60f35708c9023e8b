#!/usr/bin/env python3
"""Reads a running client's frame counter from its memory twice, a span
apart, and prints the frames drawn and the seconds between the readings:
"FRAMES SECONDS". The counter's address is its symbol FrameCounter (nm) plus
the program's load address (/proc/PID/maps). Prints nothing when either is
not found.

    frame_rate.py PID PROGRAM SECONDS
"""
import os
import struct
import subprocess
import sys
import time


def main():
    pid, program, span = sys.argv[1], os.path.realpath(sys.argv[2]), float(sys.argv[3])
    offset = None
    symbols = subprocess.run(["nm", program], capture_output=True, text=True).stdout
    for line in symbols.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[2] == "FrameCounter":
            offset = int(parts[0], 16)
    base = None
    with open(f"/proc/{pid}/maps") as maps:
        for line in maps:
            fields = line.split()
            if len(fields) >= 6 and fields[5] == program and int(fields[2], 16) == 0:
                base = int(fields[0].split("-")[0], 16)
                break
    if offset is None or base is None:
        return

    def read():
        with open(f"/proc/{pid}/mem", "rb") as mem:
            mem.seek(base + offset)
            return struct.unpack("<i", mem.read(4))[0], time.monotonic()

    f0, s0 = read()
    time.sleep(span)
    f1, s1 = read()
    print(f1 - f0, f"{s1 - s0:.3f}")


main()
