#!/usr/bin/env bash
# The README name check must catch a file, a folder, a class and a member that do
# not exist: a copy of the tree gets them planted into a README, and each must be
# reported; the copy itself must pass first, and what is no name of the tree (a
# base's path, a field, a target) must stay unreported.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for entry in "$root"/* "$root"/.ci; do
    case "$(basename "$entry")" in build*) continue ;; esac
    [ -e "$entry" ] && { cp -al "$entry" "$work/" 2>/dev/null || cp -a "$entry" "$work/"; }
done
check() { python3 "$root/scripts/check-readme-names.py" "$work"; }
check >/dev/null || { echo "the copy itself fails:"; check; exit 1; }
readme="src/regions/README.md"
cp --remove-destination "$root/$readme" "$work/$readme"
# Made up at run time, so that no file of the tree (this one included) holds them.
n="$RANDOM$RANDOM"
planted=(
    "\`regions/TForm1NoSuchCommand$n.h\`"
    "\`ui/NoSuchDialogs$n\`"
    "\`nosuchfolder$n/\`"
    "\`regions/model/nosuch$n/\`"
    "\`TNoSuchDialog$n\`"
    "\`TForm1SelectRayon::NoSuchMethod$n\`"
    "\`ui::noSuchService$n()\`"
    "\`NoSuchFile$n.cpp\`"
)
for p in "${planted[@]}"; do
    printf -- '- %s\n' "$p" >>"$work/$readme"
done
if out="$(check)"; then
    echo "nothing caught"; exit 1
fi
for p in "${planted[@]}"; do
    grep -qF -- "$readme:" <<<"$out" && grep -qF -- "$p" <<<"$out" || { echo "not caught: $p"; echo "$out"; exit 1; }
done
# What is no name of the tree stays unreported: base paths, fields, text.
cp --remove-destination "$root/$readme" "$work/$readme"
printf -- '- %s\n' '`ZEN\o_poz.dbf`' '`NAIM_W`' '`RAB/DOC`' '`k_regions`' '`z_poz_<kind>.dbf`' >>"$work/$readme"
if ! out="$(check)"; then
    grep -F "$readme:" <<<"$out" && { echo "reported what is not a name of the tree"; exit 1; }
fi
echo "planted names caught"
