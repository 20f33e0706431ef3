#!/usr/bin/env bash
# The run's report names the heaviest build steps by target and batch, the
# time the last step ran alone and the slowest tests, from Ninja's and CTest's
# logs of a small build folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

# Steps as Ninja notes them, as they end; an older run first: only the
# last one counts.
printf '%s\n' '# ninja log v5' \
  $'0\t90000\t0\ttests/old/CMakeFiles/k_old_tests.dir/Unity/unity_0_cxx.cxx.o\tx' \
  $'0\t5000\t0\tsrc/pricing/CMakeFiles/k_pricing.dir/Unity/unity_1_cxx.cxx.o\ta' \
  $'5000\t6000\t0\tsrc/pricing/CMakeFiles/k_pricing.dir/Payments.cpp.o\tc' \
  $'0\t9000\t0\ttests/pricing/CMakeFiles/k_pricing_tests.dir/Unity/unity_0_cxx.cxx.o\tb' \
  $'9000\t12500\t0\ttests/pricing/k_pricing_tests\td' >"$dir/.ninja_log"
cat >"$dir/ctest.log" <<'LOG'
      Start    1: Dbf.Opens
1/4 Test    #1: Dbf.Opens ........................   Passed    0.02 sec
2/4 Test    #3: Window.Keys ......................***Failed    0.17 sec
3/4 Test    #2: DemoBases/Save.Every/G  # GetParam() = (a b) ...   Passed   51.30 sec
4/4 Test    #4: Window.Sleeps ....................***Timeout 900.01 sec
LOG
got="$(python3 "$root/scripts/phases.py" "$dir" "$dir" 10 20)"

expect() {
  grep -qE -- "$1" <<<"$got" || { echo "missing: $1"; printf '%s\n' "$got"; exit 1; }
}
expect '^    k_pricing_tests unity_0 +9\.0 s$'
expect '^    k_pricing unity_1 +5\.0 s$'
expect '^    k_pricing Payments\.cpp +1\.0 s$'
expect "the build's last 3\.5 s ran one step alone: tests/pricing/k_pricing_tests$"
expect 'Ninja, 4 steps in 12\.5 s'
# Slowest first, a name with blanks whole.
slow="$(sed -n '/slowest tests:/,/total/p' <<<"$got")"
want='       900.0 s  Window.Sleeps
        51.3 s  DemoBases/Save.Every/G  # GetParam() = (a b)
         0.2 s  Window.Keys
         0.0 s  Dbf.Opens'
have="$(sed -n '2,5p' <<<"$slow")"
[[ "$have" == "$want" ]] || { echo "slowest tests: expected"; echo "$want"; echo got; echo "$have"; exit 1; }
if grep -q k_old_tests <<<"$got"; then echo "an older run was counted"; exit 1; fi
