#!/usr/bin/env bash
# The count of units including the main window's state: in a small tree of
# four units, one reaches ground/TForm1.h through two headers (one of them
# named beside the including file, one under tests/), one reaches
# ground/PositionState.h, one includes a header of an include cycle and one
# includes nothing of the state; so the share is 50 %, it passes at 50 and
# fails at 49, and --list names the two units.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
count="$root/scripts/count-state-includes.py"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src/ground" "$work/src/a" "$work/tests/a" "$work/bench"
echo '#pragma once' >"$work/src/ground/TForm1.h"
echo '#pragma once' >"$work/src/ground/PositionState.h"
echo '#pragma once' >"$work/src/ground/RegionState.h"
printf '#pragma once\n#include "ground/TForm1.h"\n' >"$work/tests/a/Fixture.h"
printf '#pragma once\n#include "a/Fixture.h"\n' >"$work/src/a/Near.h"
printf '#include "Near.h"\n' >"$work/src/a/one.cpp"
printf '#include "ground/RegionState.h"\n#include "ground/PositionState.h"\n' >"$work/tests/a/two.cpp"
printf '#pragma once\n#include "a/CycleB.h"\n' >"$work/src/a/CycleA.h"
printf '#pragma once\n#include "a/CycleA.h"\n#include "ground/RegionState.h"\n' >"$work/src/a/CycleB.h"
printf '#include "a/CycleA.h"\n#include <vector>\n' >"$work/bench/three.cpp"
printf '// #include "ground/TForm1.h" is not an include\nint four;\n' >"$work/src/a/four.cpp"

out="$(python3 "$count" "$work" 50)" || { echo "fails at 50 %:"; echo "$out"; exit 1; }
grep -qF "2 of 4 units (50.0 %)" <<<"$out" || { echo "wrong share:"; echo "$out"; exit 1; }
if out="$(python3 "$count" "$work" 49)"; then
    echo "passes at 49 %:"; echo "$out"; exit 1
fi
listed="$(python3 "$count" "$work" --list | grep '\.cpp$' | sort | tr '\n' ' ')"
[[ "$listed" == "src/a/one.cpp tests/a/two.cpp " ]] || { echo "listed: $listed"; exit 1; }
echo "state includes counted"
