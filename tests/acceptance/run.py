"""Runs one acceptance scenario: run.py NAME PROGRAM TREE OUT.

PROGRAM is the staged kalmora, TREE the pristine program root copied for the
run, OUT the scenario's output folder (log, screenshots, and the program root
of a failed run).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import run_scenario  # noqa: E402

if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    sys.exit(run_scenario(*sys.argv[1:]))
