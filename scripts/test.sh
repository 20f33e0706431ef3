#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the tests.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KALMORA_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cd "$build"
set +e
ctest --output-on-failure -j "${KALMORA_JOBS:-$(nproc)}" --timeout 900 "$@" >ctest.log 2>&1
status=$?
set -e
# Only what failed and the summary; the whole log stays in ctest.log.
"$root/scripts/ctest-summary.sh" <ctest.log
grep -qE '^[0-9]+% tests passed' ctest.log || { echo "no tests ran:"; tail -n 20 ctest.log; }
exit "$status"
