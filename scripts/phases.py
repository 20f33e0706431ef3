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
        heaviest = sorted(steps, key=lambda s: s[0] - s[1])[:5]
        print("  heaviest steps: " + ", ".join(f"{os.path.basename(o)} {e - s:.1f} s"
                                               for s, e, o in heaviest))
    labels = label_times(build)
    if labels:
        print("  tests by label (test time summed):")
        for name, seconds, count in sorted(labels, key=lambda l: -l[1]):
            print(f"    {name:<26} {seconds:8.1f} s  ({count} tests)")
    lines = source_lines(root)
    print(f"  total {wall:.1f} s wall ({wall / 60:.1f} of the {BUDGET_MINUTES} minutes of a cold run on two cores),"
          f" {cpu:.0f} s of CPU")
    if lines:
        print(f"  CPU seconds per thousand lines: {cpu * 1000 / lines:.2f} ({lines} lines of src, tests, bench)")


if __name__ == "__main__":
    main()
