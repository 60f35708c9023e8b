#!/usr/bin/env python3
"""Checks that #include "..." lines run one way through the client's floors.

The client's folders form floors, from client/base/ at the bottom to
client/core/ at the top; a file may include headers of its own floor, of the
floors below it and of platform/. platform/ includes no client or launcher
header, and the launcher includes nothing of the client. An include that
must still run upward stands on ALLOWED with its reason.

Usage: check_includes.py [ROOT]   (default: the repository this script is in)
Prints one line per wrong include (file:line: what and why) and exits 1 when
there is any.
"""
import os
import re
import sys

# The client's floors, bottom first; the README's Layout section lists them
# in this order.
FLOORS = [
    "base", "sound", "gfx", "net", "input", "model", "field", "battle",
    "ui", "ui_npc", "ui_legacy", "handlers", "login", "core",
]

# (including file, included header) pairs that may run upward, each with its
# reason.
ALLOWED = {
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def floor_of(path):
    """The floor of a path below client/ ('core/main.cpp' -> 'core')."""
    head = path.split("/", 1)[0]
    return head if head in FLOORS else None


def check_file(root, rel, problems):
    area = rel.split("/", 1)[0]
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
        lines = f.readlines()
    for number, line in enumerate(lines, 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        target = m.group(1)
        where = "%s:%d" % (rel, number)
        if area == "platform":
            if floor_of(target) or target.startswith(("client/", "launcher/")) \
                    or not os.path.exists(os.path.join(root, "platform", target)) \
                    and not os.path.exists(os.path.join(root, os.path.dirname(rel), target)):
                problems.append("%s: platform/ includes \"%s\", which is not a platform header" % (where, target))
            continue
        if area == "launcher":
            if floor_of(target) or target.startswith("client/"):
                problems.append("%s: the launcher includes the client's \"%s\"" % (where, target))
            continue
        # client/
        own = floor_of(rel[len("client/"):])
        if own is None:
            continue
        if target.startswith("plat_") or "/" not in target:
            continue  # platform headers and local headers of the same folder
        theirs = floor_of(target)
        if theirs is None:
            problems.append("%s: \"%s\" is no client floor's header" % (where, target))
            continue
        if FLOORS.index(theirs) <= FLOORS.index(own):
            continue
        if (rel[len("client/"):], target) in ALLOWED:
            continue
        problems.append("%s: %s/ includes \"%s\" of the higher floor %s/" % (where, own, target, theirs))


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    problems = []
    for top in ("client", "launcher", "platform"):
        for dirpath, _dirs, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if name.endswith((".h", ".cpp", ".def")):
                    rel = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
                    check_file(root, rel, problems)
    for p in sorted(problems):
        print(p)
    if problems:
        print("%d include(s) run against the floors (see the README's Layout)" % len(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
