#!/usr/bin/env python3
"""The leak check of the sanitizer build, around the system's GL driver.

The program opens the real window with the renderer the platform chooses
itself, so that SDL's first choice loads the GL driver (and unloads it when
the window closes). Run plainly, the run reports no leak: whatever the
driver keeps for good (some processors make it keep a buffer of its
processor detection) stays reachable, because the test display keeps every
library loaded once the renderer exists. Run with a leak planted in our own
code, the leak checker still reports that leak, naming our function.
Usage: leak_check_test.py PROGRAM (the test display in TOVI_TEST_DISPLAY).
"""
import os
import subprocess
import sys


def run(program, plant):
    env = dict(os.environ)
    env["TOVI_PLANT_LEAK"] = "1" if plant else "0"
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

    status, out = run(program, plant=False)
    checks.append(("the plain run passes and reports no leak",
                   status == 0 and "[  PASSED  ] 1 test" in out and "LeakSanitizer" not in out, out))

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
