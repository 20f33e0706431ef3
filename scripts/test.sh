#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the tests; then prints where
# the time went (scripts/phases.py).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KALMORA_BUILD_DIR:-$root/build}"
mkdir -p "$build"
export KALMORA_PHASES="$build/phases.txt"
: >"$KALMORA_PHASES"
started=${EPOCHREALTIME/./}
mark=$started
note() {
  local now=${EPOCHREALTIME/./}
  printf '%s %d.%06d\n' "$1" $(((now - mark) / 1000000)) $(((now - mark) % 1000000)) >>"$KALMORA_PHASES"
  mark=$now
}
"$root/scripts/setup.sh"
note "set-up"
# glibc's malloc asks the kernel for huge pages where the machine gives them
# on request: a LibreOffice start then faults in 12,000 pages instead of
# 288,000 (0.56 s of CPU instead of 1.35 s), clang compiles a test unit in a
# twelfth less, and the tests fault less. Nothing else changes.
export GLIBC_TUNABLES="${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}glibc.malloc.hugetlb=1"
"$root/scripts/build.sh"  # notes its own steps
mark=${EPOCHREALTIME/./}
cd "$build"
set +e
# A first run in a build folder knows no test times: the tests known to be
# long (tests/ctest-costs.txt) are given theirs, so that they start first and
# do not run on alone at the end.
costs="$build/Testing/Temporary/CTestCostData.txt"
if [[ ! -f "$costs" ]]; then
  mkdir -p "$(dirname "$costs")"
  { grep -v '^#' "$root/tests/ctest-costs.txt"; echo "---"; } >"$costs"
fi
# The tests write bases again and again, and most of their time went on
# waiting for the disk (syncs, renames, removed folders): their temporary
# folders go to memory when it has room (KALMORA_TEST_TMPDIR chooses another).
tmp="${KALMORA_TEST_TMPDIR:-}"
if [[ -z "$tmp" ]] && [[ "$(df -Pk /dev/shm 2>/dev/null | awk 'NR == 2 { print $4 }')" -ge 2097152 ]] 2>/dev/null; then
  tmp=/dev/shm
fi
if [[ -n "$tmp" ]] && work_tmp="$(mktemp -d "$tmp/kalmora-tests.XXXXXX")"; then
  trap 'rm -rf "$work_tmp"' EXIT
  export TMPDIR="$work_tmp"
fi
# The fixtures' generated bases, made once a run and written again for each
# test that asks for the same one (tests/support/GeneratedBaseOnce.h): a
# fresh folder after the build, so nothing kept outlives the generator.
KALMORA_TEST_BASES="$(mktemp -d "${TMPDIR:-/tmp}/kalmora-bases.XXXXXX")"
export KALMORA_TEST_BASES
trap 'rm -rf "${work_tmp:-}" "$KALMORA_TEST_BASES"' EXIT
# Tests wait more than they compute (files made durable, timers of the
# windows, the scenarios' X servers and buses): at four on two cores the cores
# were busy about 93 % of the tests' time, at five 96 % (KALMORA_TESTS_PER_CORE, in
# tenths, chooses another). The full crash sweep
# (label crash-full) and the tests labelled "long" run by hand: ctest -L crash-full,
# ctest -L long (in the build folder).
ctest --output-on-failure -j "$(((${KALMORA_TESTS_PER_CORE:-25} * ${KALMORA_JOBS:-$(nproc)} + 9) / 10))" --timeout 900 -LE '^(crash-full|long)$' "$@" >ctest.log 2>&1
status=$?
set -e
note "tests"
# No test turns green by skipping: a test that cannot run fails by name, and
# a test ctest left out (skipped, or disabled) fails the run.
"$root/scripts/ctest-unrun.sh" <ctest.log || { [[ $status -ne 0 ]] || status=1; }
# Only what failed and the summary; the whole log stays in ctest.log.
"$root/scripts/ctest-summary.sh" <ctest.log
# The CPU time of everything run above: the children's line of `times` (run
# here, not in a pipe, whose subshell has no children).
times >"$build/times.txt"
cpu=$(tail -1 "$build/times.txt" | awk '{ for (i = 1; i <= 2; ++i) { split($i, t, /[ms]/); s += t[1] * 60 + t[2] } print s }')
wall=$(( ${EPOCHREALTIME/./} - started ))
python3 "$root/scripts/phases.py" "$build" "$root" "$cpu" "$((wall / 1000000)).$(printf '%06d' $((wall % 1000000)))" || true
grep -qE '^[0-9]+% tests passed' ctest.log || { echo "no tests ran:"; tail -n 20 ctest.log; }
exit "$status"
