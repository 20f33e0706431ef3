#!/usr/bin/env bash
# Reads the log of ctest on stdin and lists the tests it left out, skipped or
# disabled (a gtest DISABLED_ test); fails when there is one: every test runs.
set -euo pipefail
left="$(grep -E '^[[:space:]]*[0-9]+ - .* \((Skipped|Disabled)\)$' || true)"
[[ -z "$left" ]] && exit 0
echo "tests left out (each must run):"
printf '%s\n' "$left"
exit 1
