#!/usr/bin/env bash
# The folder check must catch an include that points up the layers: a copy
# of the tree gets one in the engine and one from the regions into the main
# window's commands, and each must be reported.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp "$root/scripts/check-layers.sh" "$work/scripts/"
cp -r "$root/src" "$work/src"
# The copy itself may only fail for what was planted.
baseline="$(bash "$work/scripts/check-layers.sh" "$work" || true)"
plant() {
    local file="$1" line="$2"
    printf '%s\n' "$line" >>"$work/src/$file"
    local out
    if out="$(bash "$work/scripts/check-layers.sh" "$work")"; then
        echo "not caught: $line in $file"; exit 1
    fi
    grep -q "$file" <<<"$out" || { echo "wrong report for $file:"; echo "$out"; exit 1; }
    sed -i '$d' "$work/src/$file"
}
plant platform/dbf/Table.cpp '#include "core/WDbfFile.h"'
plant prices/regions/TForm1Zona.cpp '#include "mainwindow/openbase/TForm1OpenBase.h"'
plant ground/TForm1.cpp '#include "prices/TForm1SelectRayon.h"'
plant core/WMath.cpp '#include <QtWidgets/QWidget>'
echo "planted includes caught${baseline:+ (the tree itself: $baseline)}"
