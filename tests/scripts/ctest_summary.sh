#!/usr/bin/env bash
# The test script's report: from a log of passing, failing and timed-out
# tests it keeps the failures with their output and the summary, nothing of
# what passed or started.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
summary="$root/scripts/ctest-summary.sh"

check() {
    local name="$1" log="$2" expected="$3" got
    got="$(printf '%s\n' "$log" | "$summary")"
    if [[ "$got" != "$expected" ]]; then
        echo "$name: expected"; printf '%s\n' "$expected"; echo "got"; printf '%s\n' "$got"; exit 1
    fi
}

check "failures" 'Test project /work/build
      Start    1: Dbf.Opens
      Start    2: Dbf.Writes
      Start    3: Window.Keys
1/3 Test    #1: Dbf.Opens ........................   Passed    0.02 sec
      Start    4: Window.Sleeps
2/3 Test    #3: Window.Keys ......................***Failed    0.17 sec
[ RUN      ] Window.Keys
keys.cpp:12: Failure
Expected: true
[  FAILED  ] Window.Keys (126 ms)
3/4 Test    #2: Dbf.Writes .......................   Passed    0.30 sec
4/4 Test    #4: Window.Sleeps ....................***Timeout 900.01 sec
[ RUN      ] Window.Sleeps

50% tests passed, 2 tests failed out of 4

Total Test time (real) = 900.50 sec

The following tests FAILED:
	  3 - Window.Keys (Failed)
	  4 - Window.Sleeps (Timeout)
Errors while running CTest
Output from these tests are in: /work/build/Testing/Temporary/LastTest.log
Use "--rerun-failed --output-on-failure" to re-run the failed cases verbosely.' '2/3 Test    #3: Window.Keys ......................***Failed    0.17 sec
[ RUN      ] Window.Keys
keys.cpp:12: Failure
Expected: true
[  FAILED  ] Window.Keys (126 ms)
4/4 Test    #4: Window.Sleeps ....................***Timeout 900.01 sec
[ RUN      ] Window.Sleeps

50% tests passed, 2 tests failed out of 4
The following tests FAILED:
	  3 - Window.Keys (Failed)
	  4 - Window.Sleeps (Timeout)'

check "all passed" 'Test project /work/build
      Start    1: Dbf.Opens
1/1 Test    #1: Dbf.Opens ........................   Passed    0.02 sec

100% tests passed, 0 tests failed out of 1

Total Test time (real) =   0.10 sec' '100% tests passed, 0 tests failed out of 1'

check "times by label" 'Test project /work/build
      Start    1: Dbf.Opens
1/1 Test    #1: Dbf.Opens ........................   Passed    0.02 sec

100% tests passed, 0 tests failed out of 1

Label Time Summary:
platform/dbf               =   0.02 sec*proc (1 test)

Total Test time (real) =   0.10 sec' '100% tests passed, 0 tests failed out of 1'
echo "only failures and the summary"
