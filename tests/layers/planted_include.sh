#!/usr/bin/env bash
# The folder check must catch an include that points up the layers: a copy
# of the tree gets one in the engine, one from the regions into the main
# window's commands, one from the ground into the prices and Qt Widgets in
# the foundation, and each must be reported.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp "$root/scripts/check-layers.sh" "$work/scripts/"
# Linked, not copied: only the planted files are written, and they are copies.
cp -al "$root/src" "$work/src"
# The copy itself may only fail for what was planted.
baseline="$(bash "$work/scripts/check-layers.sh" "$work" || true)"
planted=(
    'platform/dbf/Table.cpp|#include "core/WDbfFile.h"'
    'prices/regions/TForm1Zona.cpp|#include "mainwindow/openbase/TForm1OpenBase.h"'
    'ground/TForm1.cpp|#include "prices/TForm1SelectRayon.h"'
    'core/WMath.cpp|#include <QtWidgets/QWidget>'
)
for p in "${planted[@]}"; do
    file="${p%%|*}"
    cp --remove-destination "$root/src/$file" "$work/src/$file"
    printf '%s\n' "${p#*|}" >>"$work/src/$file"
done
if out="$(bash "$work/scripts/check-layers.sh" "$work")"; then
    echo "not caught: ${planted[*]}"
    exit 1
fi
for p in "${planted[@]}"; do
    file="${p%%|*}"
    grep -q "^$file: " <<<"$out" || { echo "not caught in $file:"; echo "$out"; exit 1; }
done
echo "planted includes caught${baseline:+ (the tree itself: $baseline)}"
