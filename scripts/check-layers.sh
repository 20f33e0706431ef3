#!/usr/bin/env bash
# Checks the folder graph of src/:
#  1. a folder includes only the folders its line below allows ("+f" is f and
#     everything f may include), or itself;
#  2. Qt Widgets and Gui headers only in the window layers (ui/ folders,
#     platform/ui and app);
#  3. the dBASE engine's internals (dbf::detail::) only inside the engine.
# The lines are in layer order: calls go downward only. A new folder gets its
# line here, in its place.
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root/src"
python3 - <<'PYEOF'
import os, re, sys

LAYERS = """
core/base:
schema:
platform/ui: core/base
platform/dbf: core/base
platform/commondll: core/base
platform/sql: +platform/dbf +platform/commondll
platform/registry: core/base
platform/workbook: +platform/ui
platform/grid: +platform/dbf
platform/grid/ui: +platform/grid +platform/ui
core: schema +platform/sql +platform/workbook +platform/registry
core/ui: +core +platform/grid/ui
tools: +core
ground: +core +platform/grid
ground/ui: +ground +core/ui
prices/regions: +ground
mainwindow/openbase: +prices/regions
mainwindow/openbase/ui: +mainwindow/openbase +ground/ui
mainwindow/kniga: +mainwindow/openbase
mainwindow/kniga/ui: +mainwindow/kniga +mainwindow/openbase/ui
mainwindow/sbornik: +mainwindow/kniga
mainwindow/sbornik/ui: +mainwindow/sbornik +mainwindow/kniga/ui
mainwindow/position: +mainwindow/sbornik
mainwindow/position/ui: +mainwindow/position +mainwindow/sbornik/ui
mainwindow/editing: +mainwindow/position
mainwindow/editing/ui: +mainwindow/editing +mainwindow/position/ui
mainwindow/copypaste: +mainwindow/editing
mainwindow/copypaste/ui: +mainwindow/copypaste +mainwindow/editing/ui
mainwindow/view: +mainwindow/copypaste
mainwindow/view/ui: +mainwindow/view +mainwindow/copypaste/ui
editor: +mainwindow/view
editor/ui: +editor +mainwindow/view/ui
calculation: +editor
calculation/ui: +calculation +editor/ui
prices: +calculation
prices/ui: +prices +calculation/ui
checks: +prices
checks/ui: +checks +prices/ui
bases: +checks
bases/ui: +bases +checks/ui
reports: +bases
reports/ui: +reports +bases/ui
exchange: +reports
exchange/ui: +exchange +reports/ui
BasAdjust: +exchange
BasAdjust/ui: +BasAdjust +exchange/ui
maintenance: +BasAdjust
maintenance/ui: +maintenance +BasAdjust/ui
corrections: +maintenance
corrections/ui: +corrections +maintenance/ui
references: +corrections
references/ui: +references +corrections/ui
app: +references/ui
"""

allowed = {}
for line in LAYERS.strip().splitlines():
    folder, _, rest = line.partition(":")
    allowed[folder.strip()] = rest.split()
folders = sorted(allowed, key=len, reverse=True)

def folder_of(path):
    for f in folders:
        if path == f or path.startswith(f + "/"):
            return f
    return None

def expand(folder, seen=None):
    seen = set() if seen is None else seen
    for item in allowed.get(folder, []):
        name = item.lstrip("+")
        if name in seen:
            continue
        seen.add(name)
        if item.startswith("+"):
            expand(name, seen)
    return seen

widgets = re.compile(r'#include *<(QtWidgets/|QtGui/|Q(Widget|Dialog|MainWindow|Application|MessageBox|Label|PushButton|LineEdit|TableView|TreeView|Menu|Action|Painter|Font|Color|Pixmap|Icon|Image|Clipboard|GuiApplication|DesktopServices|KeyEvent|CloseEvent)\b)')
include = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
errors = []
for dirpath, _, files in os.walk("."):
    for name in sorted(files):
        if not name.endswith((".h", ".cpp")):
            continue
        path = os.path.normpath(os.path.join(dirpath, name))
        own = folder_of(os.path.dirname(path))
        text = open(path, encoding="utf-8", errors="replace").read()
        if own is None:
            errors.append(f"{path}: folder has no line in scripts/check-layers.sh")
            continue
        ok = expand(own) | {own}
        for target in include.findall(text):
            if "/" not in target:
                continue
            tf = folder_of(os.path.dirname(target))
            if tf is None:
                errors.append(f"{path}: includes {target} of an unknown folder")
            elif tf not in ok:
                errors.append(f"{path}: {own} may not include {target} ({tf})")
        window = own.endswith("/ui") or own in ("platform/ui", "app")
        if not window and widgets.search(text):
            errors.append(f"{path}: Qt Widgets or Gui outside the window layers")
        if "dbf::detail::" in text and own != "platform/dbf":
            errors.append(f"{path}: dbf::detail:: outside the dBASE engine")
if errors:
    print("\n".join(errors))
    sys.exit(1)
print("layers ok")
PYEOF
