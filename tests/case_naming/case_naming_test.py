#!/usr/bin/env python3
"""A case that crashes, is stopped by a sanitizer or hangs names itself and
the cases its process will not run; a hang ends after TOVI_CASE_TIMEOUT.

Arguments: the probe program (probe.cpp), and "sanitized" when it was built
with AddressSanitizer (which alone reports the overflow) or "plain"."""
import os
import subprocess
import sys
import time


def run(program, probe, timeout=None):
    env = dict(os.environ, TOVI_PROBE=probe, GTEST_SHUFFLE="0", GTEST_BRIEF="1")
    env.pop("GTEST_TOTAL_SHARDS", None)
    env.pop("GTEST_SHARD_INDEX", None)
    if timeout is not None:
        env["TOVI_CASE_TIMEOUT"] = str(timeout)
    start = time.monotonic()
    done = subprocess.run([program], env=env, capture_output=True, text=True, timeout=120)
    return done.returncode, done.stdout + done.stderr, time.monotonic() - start


def main():
    program = sys.argv[1]
    failures = []
    sanitized = sys.argv[2] == "sanitized"
    cases = [("crash", "[ CRASHED  ] Probe.FailsTheHardWay"), ("abort", "[ CRASHED  ] Probe.FailsTheHardWay"),
             ("hang", "[ HUNG     ] Probe.FailsTheHardWay")]
    if sanitized:
        cases.append(("overflow", "[ CRASHED  ] Probe.FailsTheHardWay"))
    for probe, line in cases:
        code, output, seconds = run(program, probe, timeout=2 if probe == "hang" else None)
        if code == 0:
            failures.append("%s: the probe ended with 0" % probe)
        if line not in output:
            failures.append("%s: the output does not say %r" % (probe, line))
        if "[ NOT RUN  ] 1 more case(s)" not in output or "    Probe.ACaseAfterIt" not in output:
            failures.append("%s: the output does not list Probe.ACaseAfterIt as not run" % probe)
        if "Probe.APassingCaseFirst" in output.split("NOT RUN")[-1]:
            failures.append("%s: a case that ran is listed as not run" % probe)
        if probe == "hang" and seconds > 60:
            failures.append("hang: the hung case ended the process only after %.0f s" % seconds)
        if failures:
            print(output)
    code, output, _ = run(program, "none")
    if code != 0 or "CRASHED" in output or "NOT RUN" in output:
        failures.append("without a probe the cases pass quietly:\n" + output)
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
