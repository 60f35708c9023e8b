#!/usr/bin/env python3
"""The leak check of the sanitizer build, around the system's GL driver.

The program opens the real window with the renderer the platform chooses
itself, so that SDL's first choice loads the GL driver (and unloads it when
the window closes), and again with the GL renderer asked for by name. Run
plainly, the run reports no leak: whatever the driver keeps for good (some
processors make it keep a buffer of its processor detection) stays
reachable, because the test display keeps every library loaded once the
renderer exists. The program lists what was kept and fails when a GL
renderer was made without a GL library among it; without a GL renderer it
says that the pin was not exercised. Run with a leak planted in our own
code, the leak checker still reports that leak, naming our function.
Usage: leak_check_test.py PROGRAM (the test display in TOVI_TEST_DISPLAY).
"""
import os
import subprocess
import sys


def run(program, plant, renderer=""):
    env = dict(os.environ)
    env["TOVI_PLANT_LEAK"] = "1" if plant else "0"
    env["TOVI_LEAK_CHECK_RENDERER"] = renderer
    env["ASAN_OPTIONS"] = "detect_leaks=1:abort_on_error=1:print_suppressions=1"
    env.pop("TOVI_HEADLESS", None)
    done = subprocess.run([program], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True, errors="replace", timeout=600)
    return done.returncode, done.stdout


def main():
    program = sys.argv[1]
    if not os.environ.get("TOVI_TEST_DISPLAY"):
        print("TOVI_TEST_DISPLAY is not set (scripts/test.sh starts an X server)")
        return 1
    checks = []

    # Plainly with the platform's own renderer, and with the GL renderer
    # asked for by name (where the platform's choice falls back to software
    # on a GL driver that draws on the processor): each passes, reports no
    # leak and says whether the GL renderer was made, so that its driver had
    # to be among what stays loaded, or the pin was not exercised.
    for renderer in ("", "opengl"):
        status, out = run(program, plant=False, renderer=renderer)
        name = "the plain run (%s renderer)" % (renderer or "own")
        checks.append((name + " passes and reports no leak",
                       status == 0 and "[  PASSED  ] 1 test" in out and "LeakSanitizer" not in out, out))
        said = [line for line in out.splitlines()
                if line.startswith("renderer: ") or line.startswith("GL libraries kept loaded: ")
                or "not exercised" in line]
        print("%s: %s" % (name, "; ".join(said)))
        checks.append((name + " reports what stayed loaded",
                       len(said) >= 2 and any(line.startswith("GL libraries kept loaded: ") for line in said), out))

    status, out = run(program, plant=True)
    checks.append(("the planted leak is reported, naming our function",
                   status != 0 and "Direct leak of 24 byte(s) in 1 object(s)" in out
                   and "plantLeakOfOurOwn" in out, out))
    checks.append(("no leak but the planted one is reported",
                   out.count("Direct leak of") + out.count("Indirect leak of") == 1, out))

    failed = [c for c in checks if not c[1]]
    for name, _, out in failed:
        print("FAIL: %s\n%s" % (name, out))
    print("%d passed, %d failed" % (len(checks) - len(failed), len(failed)))
    return 1 if failed else 0

if __name__ == "__main__":
    sys.exit(main())
