"""What the generator's check scripts share: a condition that fails is listed and printed, and
the run ends failing with their count."""

import sys

failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def finish():
    if failures:
        print("%d failures" % len(failures))
        sys.exit(1)
