#!/usr/bin/env bash
# The folder check must catch an include that points up the layers or along
# an undeclared edge, and a cycle among the declared edges: a copy of the
# tree gets each planted in turn, and each must be reported.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp "$root/scripts/check-layers.sh" "$work/scripts/"
cp -r "$root/src" "$work/src"
# The copy itself may only fail for what was planted.
baseline="$(bash "$work/scripts/check-layers.sh" "$work" | grep -v ' -> ' || true)"
expect_caught() {
    local what="$1" pattern="$2" out
    if out="$(bash "$work/scripts/check-layers.sh" "$work")"; then
        echo "not caught: $what"; exit 1
    fi
    grep -q -- "$pattern" <<<"$out" || { echo "wrong report for $what:"; echo "$out" | grep -v ' -> '; exit 1; }
}
plant() {
    local file="$1" line="$2"
    printf '%s\n' "$line" >>"$work/src/$file"
    expect_caught "$line in $file" "$file"
    sed -i '$d' "$work/src/$file"
}
plant platform/dbf/Table.cpp '#include "core/WDbfFile.h"'
plant regions/model/TForm1Zona.cpp '#include "openbase/TForm1OpenBase.h"'
plant ground/TForm1.cpp '#include "regions/TForm1SelectRayon.h"'
plant desk/SysInfo.cpp '#include "schema/Schema.h"'
plant core/WMath.cpp '#include <QtWidgets/QWidget>'
# A cycle: the ground declared under the foundation, which the ground uses.
cp "$work/scripts/check-layers.sh" "$work/check-layers.orig"
sed -i 's#^core: platform/base#core: ground platform/base#' "$work/scripts/check-layers.sh"
printf '%s\n' '#include "ground/TForm1.h"' >>"$work/src/core/WMath.cpp"
expect_caught "a cycle between core and ground" "cycle: core -> ground -> core"
echo "planted includes and cycle caught${baseline:+ (the tree itself: $baseline)}"
