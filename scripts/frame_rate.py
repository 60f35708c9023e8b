#!/usr/bin/env python3
"""Reads a running client's frame counter from its memory twice, a span
apart, and prints the frames drawn and the seconds between the readings:
"FRAMES SECONDS". The counter's address is its symbol FrameCounter (nm) plus
the program's load address (/proc/PID/maps). Prints nothing when either is
not found.

    frame_rate.py PID PROGRAM SECONDS
"""
import os
import sys
import time

from client_memory import load_address, read_int, symbol_offsets


def main():
    pid, program, span = sys.argv[1], os.path.realpath(sys.argv[2]), float(sys.argv[3])
    offset = symbol_offsets(program, ["FrameCounter"]).get("FrameCounter")
    base = load_address(pid, program)
    if offset is None or base is None:
        return

    def read():
        with open(f"/proc/{pid}/mem", "rb") as mem:
            return read_int(mem, base + offset), time.monotonic()

    f0, s0 = read()
    time.sleep(span)
    f1, s1 = read()
    print(f1 - f0, f"{s1 - s0:.3f}")


main()
