#!/usr/bin/env bash
# Reads the log of `ctest --output-on-failure` on stdin and prints only what
# failed (each failing test's result line and its output) and the summary
# (without the times by label, which scripts/phases.py reports).
set -euo pipefail
awk '
    /^Label Time Summary:/                        { labels = 1; next }
    labels                                        { if (!NF) labels = 0; next }
    /^ *Start +[0-9]+: /                          { show = 0; next }
    /^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: /          { show = ($0 !~ / Passed +[0-9.]+ sec$/); if (show) print; next }
    /^[0-9]+% tests passed/                       { summary = 1; show = 0; print; next }
    summary && /^(Total Test time|Errors while running CTest|Output from these tests are in|Use "--rerun-failed)/ { next }
    summary && NF                                 { print; next }
    show                                          { print }
'
