#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the tests.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KALMORA_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cd "$build"
set +e
# The full crash sweep (label crash-full) runs by hand: ctest -L crash-full.
ctest --output-on-failure -j "${KALMORA_JOBS:-$(nproc)}" --timeout 900 -LE crash-full "$@" >ctest.log 2>&1
status=$?
set -e
grep -vE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed' ctest.log | grep -vE '^(Total Test time|[0-9]+% tests passed)' || true
grep -E '^[0-9]+% tests passed' ctest.log || echo "no tests ran"
exit "$status"
