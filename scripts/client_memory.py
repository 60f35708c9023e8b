"""Reading a running client's variables from its memory, for the measuring
scripts: a variable's offset in the program comes from its symbol (nm), the
program's load address from /proc/PID/maps, and the value from
/proc/PID/mem (a 32-bit int)."""
import struct
import subprocess


def symbol_offsets(program, names):
    """The offsets of the named data symbols in the program: a dict of the
    names found."""
    found = {}
    symbols = subprocess.run(["nm", "-C", program], capture_output=True, text=True).stdout
    for line in symbols.splitlines():
        parts = line.split(None, 2)
        if len(parts) != 3 or parts[1] not in "bBdD":
            continue
        for name in names:
            if parts[2] == name or parts[2].endswith("::" + name):
                found[name] = int(parts[0], 16)
    return found


def load_address(pid, program):
    """Where the program is mapped in process pid; None before it is (or
    when the process has gone)."""
    try:
        with open(f"/proc/{pid}/maps") as maps:
            for line in maps:
                fields = line.split()
                if len(fields) >= 6 and fields[5] == program and int(fields[2], 16) == 0:
                    return int(fields[0].split("-")[0], 16)
    except OSError:
        pass
    return None


def read_int(mem, address):
    """The 32-bit int at address of an open /proc/PID/mem file."""
    mem.seek(address)
    return struct.unpack("<i", mem.read(4))[0]
