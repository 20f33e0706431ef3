#!/usr/bin/env bash
# The README check must catch a guide grown past 30 KB (30720 bytes) or with a
# line over 400 characters, and a top-level folder of src/ without its README:
# each is planted into a copy of the tree and must be reported, while the
# limits themselves (exactly 30720 bytes, a line of 400 characters, however many
# bytes they take) and a subfolder without a README of its own stay unreported;
# likewise a folder README of src/ past 10 KB (10240 bytes), and not at it.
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
guide="docs/ARCHITECTURE.md"
fresh_guide() { cp --remove-destination "$root/$guide" "$work/$guide"; }
# Pads the guide with plain lines of 99 characters up to exactly $1 bytes.
pad_guide() {
    python3 - "$work/$guide" "$1" <<'EOF'
import sys
path, size = sys.argv[1], int(sys.argv[2])
with open(path, 'ab') as f:
    left = size - f.tell()
    while left > 0:
        n = min(100, left)
        f.write(b'x' * (n - 1) + b'\n' if n > 1 else b'\n')
        left -= n
EOF
}
expect() { # expect caught|clean TEXT: the check's report holds TEXT, or fails on nothing
    local out rc=0
    out="$(check)" || rc=$?
    if [ "$1" = caught ]; then
        [ "$rc" -ne 0 ] && grep -qF -- "$2" <<<"$out" || { echo "not caught: $2"; echo "$out"; exit 1; }
    else
        [ "$rc" -eq 0 ] || { echo "reported though within the rules ($2):"; echo "$out"; exit 1; }
    fi
}

fresh_guide; pad_guide 30720
expect clean "a guide of exactly 30720 bytes"
fresh_guide; pad_guide 30721
expect caught "$guide: 30721 bytes"

fresh_guide
lines=$(($(wc -l <"$work/$guide") + 1))
python3 -c "print('ж' * 400)" >>"$work/$guide"
expect clean "a line of 400 characters in 800 bytes"
printf '%0401d\n' 0 >>"$work/$guide"
expect caught "$guide:$((lines + 1)): 401 characters"
fresh_guide

n="$RANDOM$RANDOM"
mkdir -p "$work/src/regions/nosub$n"
touch "$work/src/regions/nosub$n/Empty.h"
expect clean "a subfolder without a README of its own"
mkdir "$work/src/nosuch$n"
touch "$work/src/nosuch$n/Empty.h"
expect caught "src/nosuch$n/: no README.md"
echo "# nosuch: a folder that says what it holds" >"$work/src/nosuch$n/README.md"
expect clean "the new folder with its README"

readme="src/regions/README.md"
cp "$work/$readme" "$work/$readme.kept"
rm -f "$work/$readme"
python3 -c "import sys; t = open(sys.argv[2], 'rb').read()[:10240]; open(sys.argv[1], 'wb').write(t + b'x' * (10240 - len(t)))" "$work/$readme" "$work/$readme.kept"
expect clean "a README of exactly 10240 bytes"
printf 'x' >>"$work/$readme"
expect caught "$readme: 10241 bytes, more than 10240"
rm -f "$work/$readme"
mv "$work/$readme.kept" "$work/$readme"
echo "planted limits caught"
