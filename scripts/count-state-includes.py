#!/usr/bin/env python3
"""The share of compiled units that include the main window's whole state.

For every .cpp of src/, tests/ and bench/ the transitive closure of its quoted includes is
followed (a name is looked up beside the including file, then under src/, tests/ and bench/, as
the targets' include folders are); a unit counts when the closure reaches ground/TForm1.h or
ground/PositionState.h, so that a change of either rebuilds it.

Usage: count-state-includes.py ROOT [MAX_PERCENT] [--list]. Prints the share; with MAX_PERCENT
fails when the share is above it; --list also prints the units that count, one a line.
"""
import os
import re
import sys

TOPS = ('src', 'tests', 'bench')
TARGETS = ('src/ground/TForm1.h', 'src/ground/PositionState.h')
SKIP_DIRS = {'.git', '__pycache__'}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def units(root):
    out = []
    for top in TOPS:
        for d, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(x for x in dirs if x not in SKIP_DIRS and not x.startswith('build'))
            out += [os.path.join(d, f) for f in sorted(files) if f.endswith('.cpp')]
    return out


def main():
    args = [a for a in sys.argv[1:] if a != '--list']
    listing = len(args) < len(sys.argv) - 1
    root = os.path.abspath(args[0] if args else '.')
    limit = float(args[1]) if len(args) > 1 else None
    roots = [os.path.join(root, t) for t in TOPS]
    targets = {os.path.join(root, t) for t in TARGETS}
    direct = {}

    def includes(path):
        if path not in direct:
            try:
                with open(path, encoding='utf-8', errors='replace') as f:
                    text = f.read()
            except OSError:
                text = ''
            found = []
            for name in INCLUDE.findall(text):
                for base in [os.path.dirname(path)] + roots:
                    cand = os.path.normpath(os.path.join(base, name))
                    if os.path.isfile(cand):
                        found.append(cand)
                        break
            direct[path] = found
        return direct[path]

    # The files that reach a target: from the targets backwards along the include graph.
    all_units = units(root)
    included_by = {}
    todo, seen = list(all_units), set(all_units)
    while todo:
        path = todo.pop()
        for inc in includes(path):
            included_by.setdefault(inc, []).append(path)
            if inc not in seen:
                seen.add(inc)
                todo.append(inc)
    reaching = set(t for t in targets if t in seen)
    todo = list(reaching)
    while todo:
        for parent in included_by.get(todo.pop(), []):
            if parent not in reaching:
                reaching.add(parent)
                todo.append(parent)

    counted = [u for u in all_units if u in reaching]
    share = 100.0 * len(counted) / len(all_units) if all_units else 0.0
    if listing:
        for u in counted:
            print(os.path.relpath(u, root))
    print(f'{len(counted)} of {len(all_units)} units ({share:.1f} %) include ground/TForm1.h or '
          f'ground/PositionState.h')
    if limit is not None and share > limit:
        print(f'above {limit:g} %')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
