#!/usr/bin/env python3
"""Every global of the client library that a case can change is put back
between cases: each external variable in the library's writable data is
either in the list that tests/support/client_reset.cpp restores to its
starting bytes, or one of the few the client's own resets take care of.

Arguments: the nm program, the client library, client_reset.cpp."""
import re
import subprocess
import sys

# Put back by the client's own functions that client_reset.cpp calls
# (resetMouseState, resetPaletteState, closeBgmStream), or tables built
# once before main that no case writes.
RESET_ELSEWHERE = {
    "MouseState",
    "basePalette", "currentPalette", "paletteNo", "paletteVersion", "paletteFadeActive", "paletteTint",
    "tintLookup", "pixelTable16", "pixelTable24", "pixelTable32", "PaletteDepth", "PaletteChannelTable",
    "BgmStreamState", "bgmStreamStarted", "bgmStreamStopped",
    "PetAbilityControls", "PetDetailControls", "PetSkillControls",
}


def library_globals(nm, library):
    out = subprocess.run([nm, "-C", "--defined-only", "--format=sysv", library],
                         capture_output=True, text=True, check=True).stdout
    names = set()
    for line in out.splitlines():
        fields = [f.strip() for f in line.split("|")]
        if len(fields) < 7:
            continue
        name, kind, section = fields[0], fields[2], fields[6]
        if kind not in ("B", "D") or "rel.ro" in section:
            continue
        if not (section.startswith(".bss") or section.startswith(".data")):
            continue
        # Members, guards and the compiler's own tables are not the client's
        # globals.
        if "::" in name or name.startswith(("guard variable", "typeinfo", "vtable", "__")):
            continue
        names.add(name)
    return names


def kept(reset_source):
    with open(reset_source, encoding="utf-8") as f:
        return set(re.findall(r"KEEP\((\w+)\)", f.read()))


def main():
    nm, library, reset_source = sys.argv[1:4]
    found = library_globals(nm, library)
    if len(found) < 100:
        print("only %d globals read from %s: nm's output was not understood" % (len(found), library))
        return 1
    missing = sorted(found - kept(reset_source) - RESET_ELSEWHERE)
    for name in missing:
        print("%s: a global of the client that no case reset puts back; add KEEP(%s) to %s"
              % (name, name, reset_source))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
