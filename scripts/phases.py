#!/usr/bin/env python3
"""Where the time of a run of scripts/test.sh went.

Reads the phases the scripts noted in <build>/phases.txt ("name seconds" a
line), the last build of Ninja's log (<build>/.ninja_log) and the label times
of CTest's log (<build>/ctest.log), and prints them with the run's CPU seconds
per thousand lines of the tree. It only reports: no time makes a run fail.

usage: phases.py BUILD_DIR SOURCE_DIR CPU_SECONDS WALL_SECONDS
"""
import os
import re
import sys

BUDGET_MINUTES = 20  # a cold CI run on two cores


def noted_phases(build):
    phases = []
    try:
        with open(os.path.join(build, "phases.txt")) as f:
            for line in f:
                name, _, seconds = line.rstrip("\n").rpartition(" ")
                if name:
                    phases.append((name, float(seconds)))
    except OSError:
        pass
    return phases


def last_build(build):
    """The steps of Ninja's last run: (start, end, output) in seconds, one per step."""
    runs, run = [], []
    try:
        with open(os.path.join(build, ".ninja_log")) as f:
            for line in f:
                if line.startswith("#"):
                    continue
                start, end, _, output, command = line.rstrip("\n").split("\t")
                step = (int(start) / 1000, int(end) / 1000, output, command)
                # Each run counts from 0 and notes its steps as they end.
                if run and step[1] < run[-1][1]:
                    runs.append(run)
                    run = []
                run.append(step)
    except OSError:
        return []
    runs.append(run)
    seen, steps = set(), []
    for start, end, output, command in runs[-1]:
        if (start, end, command) not in seen:  # one step with several outputs
            seen.add((start, end, command))
            steps.append((start, end, output))
    return steps


def kind_of(output):
    if "_autogen" in output and not output.endswith(".o"):
        return "moc"
    if output.endswith((".gch", ".pch")) or "cmake_pch" in output:
        return "precompiled headers"
    if output.endswith(".o"):
        top = output.split("/", 1)[0]
        return {"src": "library units", "tests": "test units", "bench": "benchmark units"}.get(top, "other units")
    if output.endswith(".a"):
        return "archives"
    if output.endswith(".stamp") or output.endswith(".ninja") or "CMakeFiles" in output:
        return "generated files"
    return "links"


def step_name(output):
    """A unit by its target and batch ("k_pricing_tests unity_1"), else the output itself."""
    m = re.match(r"(.*?)/?CMakeFiles/([^/]+)\.dir/(?:.*/)?([^/]+?)(?:_cxx\.cxx)?\.o$", output)
    if m:
        return f"{m.group(2)} {m.group(3)}"
    return output


def lone_tail(steps):
    """How long the last step ran after every other step had ended."""
    if len(steps) < 2:
        return 0.0
    ordered = sorted(steps, key=lambda s: s[1])
    last, others = ordered[-1], ordered[:-1]
    return max(0.0, last[1] - max(max(e for _, e, _ in others), last[0]))


def slowest_tests(build, count=10):
    """The tests that took longest by CTest's log: (seconds, name)."""
    tests = []
    try:
        with open(os.path.join(build, "ctest.log")) as f:
            for line in f:
                m = re.match(r"\s*\d+/\d+ Test\s+#\d+: (.+?) \.*\s*(?:\*\*\*)?[A-Za-z]+\s+([\d.]+) sec$", line.rstrip("\n"))
                if m:
                    tests.append((float(m.group(2)), m.group(1)))
    except OSError:
        pass
    return sorted(tests, reverse=True)[:count]


def label_times(build):
    labels = []
    try:
        with open(os.path.join(build, "ctest.log")) as f:
            text = f.read()
    except OSError:
        return labels
    part = text.split("Label Time Summary:", 1)
    if len(part) < 2:
        return labels
    for line in part[1].splitlines()[1:]:
        m = re.match(r"\s*(\S+)\s*=\s*([\d.]+) sec\*proc \((\d+) tests?\)", line)
        if not m:
            break
        labels.append((m.group(1), float(m.group(2)), int(m.group(3))))
    return labels


def source_lines(root):
    lines = 0
    for top in ("src", "tests", "bench"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if name.endswith((".cpp", ".h")):
                    with open(os.path.join(folder, name), "rb") as f:
                        lines += f.read().count(b"\n")
    return lines


def main():
    build, root, cpu, wall = sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4])
    print("\n== Where the time went ==")
    for name, seconds in noted_phases(build):
        print(f"  {name:<28} {seconds:8.1f} s")
    steps = last_build(build)
    if steps:
        span = max(e for _, e, _ in steps) - min(s for s, _, _ in steps)
        kinds = {}
        for start, end, output in steps:
            k = kind_of(output)
            n, t = kinds.get(k, (0, 0.0))
            kinds[k] = (n + 1, t + end - start)
        print(f"  Ninja, {len(steps)} steps in {span:.1f} s; step time by kind (summed over parallel steps):")
        for k, (n, t) in sorted(kinds.items(), key=lambda kv: -kv[1][1]):
            print(f"    {k:<26} {t:8.1f} s  ({n} steps)")
        print("  heaviest steps:")
        for start, end, output in sorted(steps, key=lambda s: s[0] - s[1])[:10]:
            print(f"    {step_name(output):<46} {end - start:8.1f} s")
        alone = lone_tail(steps)
        if alone > 0:
            print(f"  the build's last {alone:.1f} s ran one step alone: {step_name(max(steps, key=lambda s: s[1])[2])}")
    labels = label_times(build)
    if labels:
        print("  tests by label (test time summed):")
        for name, seconds, count in sorted(labels, key=lambda l: -l[1]):
            print(f"    {name:<26} {seconds:8.1f} s  ({count} tests)")
    slowest = slowest_tests(build)
    if slowest:
        print("  slowest tests:")
        for seconds, name in slowest:
            print(f"    {seconds:8.1f} s  {name}")
    lines = source_lines(root)
    print(f"  total {wall:.1f} s wall ({wall / 60:.1f} of the {BUDGET_MINUTES} minutes of a cold run on two cores),"
          f" {cpu:.0f} s of CPU")
    if lines:
        print(f"  CPU seconds per thousand lines: {cpu * 1000 / lines:.2f} ({lines} lines of src, tests, bench)")


if __name__ == "__main__":
    main()
