#!/usr/bin/env bash
# The folder check must catch an include that points up the layers or along
# an undeclared edge, and a cycle among the declared edges: a copy of the
# tree gets the wrong includes planted, and each must be reported; then a
# cycle, and it must be reported.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp "$root/scripts/check-layers.sh" "$work/scripts/"
# Linked, not copied: a file is made the copy's own (own) before it is written.
cp -al "$root/src" "$work/src" 2>/dev/null || cp -a "$root/src" "$work/src" # a temporary folder on another file system
own() { cp --remove-destination "$root/src/$1" "$work/src/$1"; }
# The copy itself may only fail for what was planted.
baseline="$(bash "$work/scripts/check-layers.sh" "$work" | grep -v ' -> ' || true)"
expect_caught() {
    local what="$1" out
    shift
    if out="$(bash "$work/scripts/check-layers.sh" "$work")"; then
        echo "not caught: $what"; exit 1
    fi
    for pattern in "$@"; do
        grep -q -- "$pattern" <<<"$out" || { echo "not caught: $pattern"; echo "$out" | grep -v ' -> '; exit 1; }
    done
}
planted=(
    'platform/dbf/Table.cpp|#include "core/WDbfFile.h"'
    'regions/model/TForm1Zona.cpp|#include "openbase/TForm1OpenBase.h"'
    'ground/TForm1.cpp|#include "regions/TForm1SelectRayon.h"'
    'desk/SysInfo.cpp|#include "schema/Schema.h"'
    'core/Rounding.cpp|#include <QtWidgets/QWidget>'
)
patterns=()
for p in "${planted[@]}"; do
    file="${p%%|*}"
    own "$file"
    printf '%s\n' "${p#*|}" >>"$work/src/$file"
    patterns+=("^$file: ")
done
expect_caught "the planted includes" "${patterns[@]}"
for p in "${planted[@]}"; do
    own "${p%%|*}"
done
# A cycle: the ground declared under the foundation, which the ground uses.
sed -i 's#^core: platform/base#core: ground platform/base#' "$work/scripts/check-layers.sh"
own core/Rounding.cpp
printf '%s\n' '#include "ground/TForm1.h"' >>"$work/src/core/Rounding.cpp"
expect_caught "a cycle between core and ground" "cycle: core -> ground -> core"
echo "planted includes and cycle caught${baseline:+ (the tree itself: $baseline)}"
