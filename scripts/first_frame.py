#!/usr/bin/env python3
"""Starts the client and measures the time from the process's start to its
first presented frame: the clock is read right before the process is made,
then the platform layer's count of presented frames (its symbol gPresents,
found with nm, plus the program's load address from /proc/PID/maps) is read
from the process's memory every half millisecond until it is not 0. Prints
the seconds, then ends the client. Prints "none" when no frame came within
the time limit or the client ended first.

    first_frame.py LIMIT_SECONDS PROGRAM [ARGUMENT...]

The client's output goes to client.log in the working folder. TOVI_CORE:
a core to pin the client to (taskset); the measuring process is not pinned
with it, so its polling takes no time from the client.
"""
import os
import subprocess
import sys
import time

from client_memory import load_address, read_int, symbol_offsets


def main():
    limit = float(sys.argv[1])
    program = os.path.realpath(sys.argv[2])
    offset = symbol_offsets(program, ["gPresents"]).get("gPresents")
    if offset is None:
        print("none: no gPresents in " + program, file=sys.stderr)
        print("none")
        return 1
    with open("client.log", "wb") as log:
        t0 = time.monotonic()
        pin = ["taskset", "-c", os.environ["TOVI_CORE"]] if os.environ.get("TOVI_CORE") else []
        client = subprocess.Popen(pin + [program] + sys.argv[3:], stdout=log, stderr=subprocess.STDOUT)
        result = None
        mem = None
        try:
            while time.monotonic() - t0 < limit and client.poll() is None:
                if mem is None:
                    # Once the program is mapped (taskset has made way for it).
                    base = load_address(client.pid, program)
                    if base is not None:
                        mem = open(f"/proc/{client.pid}/mem", "rb", buffering=0)
                if mem is not None:
                    try:
                        presents = read_int(mem, base + offset)
                    except OSError:
                        presents = 0
                    if presents > 0:
                        result = time.monotonic() - t0
                        break
                time.sleep(0.0005)
        finally:
            if mem is not None:
                mem.close()
            if client.poll() is None:
                client.terminate()
                try:
                    client.wait(5)
                except subprocess.TimeoutExpired:
                    client.kill()
                    client.wait()
    print(f"{result:.3f}" if result is not None else "none")
    return 0 if result is not None else 1


sys.exit(main())
