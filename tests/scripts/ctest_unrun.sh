#!/usr/bin/env bash
# The run fails on a test ctest skipped or left disabled, and only then; the
# logs are ctest 3.25's own output of such tests.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
unrun="$root/scripts/ctest-unrun.sh"

check() {
    local name="$1" log="$2" status="$3" expected="$4" got code=0
    got="$(printf '%s\n' "$log" | "$unrun")" || code=$?
    if [[ "$code" != "$status" || "$got" != "$expected" ]]; then
        echo "$name: expected status $status and"; printf '%s\n' "$expected"
        echo "got status $code and"; printf '%s\n' "$got"; exit 1
    fi
}

check "skipped and disabled" 'Test project /tmp/t/b
    Start 1: ok
1/3 Test #1: ok ...............................   Passed    0.00 sec
    Start 2: skip
2/3 Test #2: skip .............................***Skipped   0.00 sec
    Start 3: off
3/3 Test #3: off ..............................***Not Run (Disabled)   0.00 sec

100% tests passed, 0 tests failed out of 2

Total Test time (real) =   0.00 sec

The following tests did not run:
	  2 - skip (Skipped)
	  3 - off (Disabled)' 1 'tests left out (each must run):
	  2 - skip (Skipped)
	  3 - off (Disabled)'

check "all ran" '1/2 Test #1: ok ...............................   Passed    0.00 sec
2/2 Test #2: Dbf.Skipped .......................   Passed    0.00 sec

100% tests passed, 0 tests failed out of 2

Total Test time (real) =   0.00 sec' 0 ''

check "failed, none left out" '1/1 Test #1: bad ..............................***Failed    0.01 sec

0% tests passed, 1 tests failed out of 1

The following tests FAILED:
	  1 - bad (Failed)
Errors while running CTest' 0 ''
echo "the run fails on skipped and disabled tests only"
