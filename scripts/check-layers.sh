#!/usr/bin/env bash
# Checks the folder graph of src/ and prints it:
#  1. every folder has a line below naming exactly the folders it includes
#     (an include of an undeclared folder fails, and so does a declared edge
#     nothing uses);
#  2. the lines are in layer order: a folder names only folders above it, so
#     calls go downward only; a cycle is reported as one;
#  3. Qt Widgets and Gui headers only in the window layers (ui/ folders,
#     window, platform/ui, app, the route program transport/route and the
#     document viewer references/viewhtml);
#  4. the dBASE engine's internals (dbf::detail::) only inside the engine.
# A new folder or edge is added here on purpose, by the change that needs it.
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root/src"
python3 - <<'PYEOF'
import os, re, sys

LAYERS = """
platform/base:
schema:
platform/ui:
platform/dbf: platform/base
platform/commondll: platform/base
platform/sql: platform/base platform/commondll platform/dbf
platform/registry:
platform/workbook: platform/base platform/ui
platform/grid: platform/dbf
platform/grid/ui: platform/grid
core: platform/base platform/commondll platform/dbf platform/sql platform/ui platform/workbook schema
core/ui: core platform/ui
pricing: core platform/base platform/commondll platform/dbf platform/sql
pricing/ui: platform/ui pricing
reportengine: core platform/base platform/dbf platform/ui pricing
reportengine/ui: platform/ui reportengine
corrections: core platform/base platform/dbf platform/ui
tools: core corrections platform/base platform/commondll platform/dbf platform/ui schema
ground: core platform/base platform/dbf platform/ui pricing
domain: core ground platform/base platform/dbf platform/ui
window: ground platform/dbf platform/grid platform/ui
attributes: core domain ground platform/base platform/dbf platform/grid platform/sql schema
regions/model: core domain ground platform/base platform/dbf
basefiles: core domain ground platform/base platform/commondll platform/dbf platform/ui regions/model schema
desk: core ground platform/base platform/ui
desk/ui: desk ground platform/ui
openbase: basefiles core desk domain ground platform/base platform/dbf platform/registry platform/ui regions/model
openbase/ui: core desk desk/ui ground openbase platform/base platform/dbf platform/grid/ui platform/ui window
contents: core domain ground openbase platform/base platform/dbf platform/sql platform/ui schema
contents/ui: contents ground platform/ui window
undo: contents core domain ground openbase platform/base platform/dbf platform/ui
collections: contents core domain ground openbase platform/base platform/dbf platform/grid platform/sql platform/ui schema undo
collections/ui: basefiles collections contents contents/ui core core/ui domain ground openbase platform/base platform/dbf platform/grid/ui platform/ui undo window
positions: basefiles collections contents core domain ground openbase platform/base platform/dbf platform/grid platform/sql platform/ui regions/model undo
positions/ui: contents core domain ground platform/base platform/dbf platform/ui positions window
menus: contents core domain ground platform/base platform/dbf positions
protocols: basefiles collections core domain ground openbase platform/base platform/dbf platform/ui
protocols/ui: contents core ground platform/ui protocols
edits: attributes basefiles collections contents core domain ground openbase platform/base platform/dbf platform/sql platform/ui positions regions/model schema undo
edits/ui: core/ui edits ground openbase/ui platform/ui positions/ui window
copypaste: attributes basefiles collections contents core domain edits ground openbase platform/base platform/dbf platform/ui positions schema undo
copypaste/ui: collections/ui contents/ui copypaste core domain edits/ui ground platform/ui undo window
navigation: basefiles collections contents core domain edits ground openbase platform/base platform/dbf platform/sql platform/ui positions protocols schema
contents/commands: collections contents core domain edits ground navigation openbase platform/base platform/dbf platform/ui positions undo
contents/commands/ui: collections/ui contents contents/commands contents/ui core ground platform/grid platform/ui positions/ui window
navigation/ui: basefiles contents contents/commands core core/ui edits ground menus navigation openbase openbase/ui platform/base platform/dbf platform/grid/ui platform/ui positions positions/ui protocols protocols/ui window
editor: attributes basefiles collections contents copypaste core domain edits ground openbase platform/base platform/dbf platform/ui positions regions/model schema undo
editor/ui: basefiles collections contents contents/commands contents/commands/ui copypaste core core/ui desk/ui domain editor edits edits/ui ground navigation openbase/ui platform/base platform/dbf platform/ui positions positions/ui regions/model undo window
attributes/ui: attributes collections collections/ui contents core core/ui domain editor edits ground platform/base platform/dbf platform/grid platform/grid/ui platform/ui positions undo window
calculation: attributes basefiles collections copypaste core domain editor edits ground openbase platform/base platform/dbf platform/ui positions pricing regions/model undo
calculation/ui: calculation copypaste/ui core core/ui editor/ui ground openbase/ui platform/base platform/ui regions/model window
regions: basefiles calculation collections contents core domain editor ground navigation openbase platform/base platform/dbf platform/sql platform/ui positions regions/model schema undo
regions/ui: collections collections/ui contents core core/ui editor/ui ground openbase/ui platform/base platform/dbf platform/grid platform/grid/ui platform/ui positions positions/ui regions regions/model window
positions/status: basefiles collections core domain ground platform/base platform/dbf platform/sql platform/ui positions regions/model undo
positions/status/ui: core ground platform/ui positions/status positions/ui window
secondbase: basefiles collections contents core domain edits ground openbase platform/base platform/dbf platform/ui positions regions schema undo
secondbase/ui: copypaste/ui core edits edits/ui ground secondbase window
priceimport: attributes basefiles calculation collections contents core domain editor edits ground openbase platform/base platform/dbf platform/ui platform/workbook positions regions regions/model schema undo
priceimport/ui: attributes/ui core editor/ui ground platform/base platform/ui platform/workbook priceimport window
transport: basefiles collections contents core domain edits ground openbase platform/base platform/dbf platform/sql platform/ui positions regions regions/model schema secondbase undo
transport/ui: collections contents core core/ui editor editor/ui ground openbase/ui platform/base platform/dbf platform/grid platform/ui regions/model schema secondbase transport window
transport/route:
indices: basefiles calculation collections contents core domain ground platform/base platform/dbf platform/ui positions pricing regions/model reportengine schema secondbase undo
indices/ui: calculation core core/ui editor/ui ground indices platform/base platform/ui pricing/ui regions/model regions/ui window
adjustments: basefiles contents core domain ground indices platform/base platform/dbf platform/ui positions reportengine schema undo
adjustments/ui: adjustments core core/ui edits ground platform/base platform/dbf platform/ui priceimport priceimport/ui reportengine reportengine/ui window
checks: basefiles calculation collections contents core domain ground openbase platform/base platform/commondll platform/dbf platform/ui platform/workbook positions pricing regions schema secondbase transport undo
checks/ui: checks ground indices indices/ui platform/ui positions/ui window
viewer: basefiles calculation collections contents contents/commands core domain ground openbase platform/base platform/dbf platform/ui positions regions/model schema secondbase
viewer/ui: calculation collections/ui contents contents/commands/ui contents/ui copypaste copypaste/ui core core/ui ground menus navigation navigation/ui openbase openbase/ui platform/base platform/dbf platform/ui positions/ui regions/model secondbase secondbase/ui viewer window
reports/collections: core platform/base platform/dbf platform/ui pricing reportengine
reports/collections/ui: core core/ui platform/base platform/ui reportengine reports/collections
reports/pricelists: core platform/base platform/ui pricing reportengine reports/collections
reports/enlarged: reportengine reports/collections
reports/enlarged/ui: contents core platform/ui
reports/enlarged/machines: reports/collections
contentsjobs: checks collections contents copypaste core domain ground openbase platform/base platform/commondll platform/dbf platform/sql platform/ui undo
contentsjobs/ui: collections contents contents/commands/ui contentsjobs core domain ground platform/base platform/ui window
tabletools: collections contentsjobs core domain edits ground platform/base platform/dbf platform/grid platform/sql platform/ui undo
tabletools/ui: collections core domain ground platform/base platform/dbf platform/grid platform/grid/ui platform/ui tabletools undo window
whereused: collections contents contentsjobs core ground openbase platform/base platform/dbf platform/ui positions priceimport undo
whereused/ui: domain edits ground openbase platform/ui positions priceimport/ui whereused window
references: basefiles contents core domain ground openbase platform/base platform/dbf platform/ui undo
references/brands: core domain ground platform/base platform/commondll platform/dbf platform/ui schema undo
references/brands/ui: collections/ui contentsjobs/ui ground openbase/ui platform/base platform/grid platform/grid/ui platform/ui references/brands window
references/viewhtml:
references/ui: collections contents core domain editor edits ground openbase platform/base platform/dbf platform/grid platform/grid/ui platform/ui positions references tabletools tabletools/ui undo window
export: collections copypaste core ground platform/base platform/dbf platform/ui
export/nbexport: collections contentsjobs core platform/base platform/dbf platform/ui
export/universal: core export/nbexport platform/base
export/klmxml: export/nbexport platform/base platform/ui
export/commands: core export/klmxml export/nbexport export/universal ground openbase platform/base platform/dbf platform/ui regions/model secondbase
export/ui: collections/ui copypaste core export export/commands export/universal ground openbase/ui platform/base platform/dbf platform/ui regions/model window
correspondence: basefiles contents core domain ground platform/base platform/dbf platform/ui positions priceimport regions regions/model schema secondbase transport undo
reports/library/tree: attributes basefiles contents core domain platform/base platform/dbf secondbase
reports/library: attributes basefiles collections contents core domain ground indices platform/base platform/dbf platform/ui positions regions/model reportengine reports/library/tree schema secondbase
reports/library/ui: collections/ui contents/ui core editor/ui ground platform/base platform/ui reports/library reports/library/tree window
reports/pricelists/ui: collections contents core core/ui platform/ui positions/ui reports/library/ui reports/pricelists
comparison: collections contents core correspondence domain edits ground indices openbase positions platform/base platform/dbf platform/ui priceimport regions/model reports/library/tree schema secondbase undo
comparison/ui: collections collections/ui comparison contents/ui core core/ui ground openbase/ui platform/ui positions/ui priceimport/ui regions/model secondbase window
correspondence/ui: basefiles collections contents copypaste copypaste/ui core core/ui correspondence domain editor/ui edits ground indices menus navigation/ui openbase openbase/ui platform/base platform/dbf platform/ui positions priceimport priceimport/ui regions regions/model secondbase window
corrections/ui: contents core core/ui corrections desk/ui ground platform/base platform/ui undo window
import: collections contentsjobs core export platform/base platform/dbf platform/ui
import/ui: copypaste ground import platform/base platform/ui regions/ui window
pricechecks: basefiles checks collections contents core domain ground menus openbase platform/base platform/dbf platform/ui positions regions schema transport undo
pricechecks/ui: collections collections/ui comparison/ui contents core core/ui editor/ui ground menus openbase/ui platform/base platform/dbf platform/grid platform/ui positions/ui pricechecks regions regions/ui window
reports/issue: basefiles calculation collections contents core domain export ground openbase platform/base platform/dbf platform/ui positions pricechecks pricing reportengine reports/collections reports/enlarged reports/enlarged/machines reports/library/tree reports/pricelists schema tabletools
reports/issue/b8: basefiles calculation contents core domain ground openbase platform/base platform/ui reports/issue
reports/issue/ui: collections/ui contents contents/ui core editor/ui ground platform/ui positions reports/collections/ui reports/issue reports/pricelists/ui window
reports/enlarged/commands: attributes calculation contents core ground platform/ui reports/enlarged reports/issue
reports/enlarged/commands/ui: contents core ground platform/ui reports/enlarged/commands reports/enlarged/ui reports/issue/ui window
reports/issue/sample: calculation collections comparison contents core domain ground indices platform/base platform/dbf platform/ui pricing regions/model reports/issue reports/library/tree reports/pricelists schema secondbase
reports/issue/sample/ui: collections/ui comparison comparison/ui editor/ui ground reports/issue/sample reports/pricelists/ui window
app: adjustments adjustments/ui attributes attributes/ui calculation calculation/ui checks checks/ui collections collections/ui comparison comparison/ui contents contents/commands/ui contents/ui contentsjobs/ui copypaste copypaste/ui core core/ui corrections/ui correspondence correspondence/ui editor editor/ui edits edits/ui export/ui ground import/ui indices indices/ui menus navigation/ui openbase openbase/ui platform/ui positions positions/status/ui positions/ui pricechecks/ui priceimport priceimport/ui references references/brands/ui references/ui regions/model regions/ui reportengine/ui reports/enlarged/commands/ui reports/issue/sample/ui reports/issue/ui reports/library reports/library/ui secondbase secondbase/ui tabletools/ui transport transport/ui viewer/ui whereused whereused/ui window
"""

order, declared = [], {}
for line in LAYERS.strip().splitlines():
    folder, _, rest = line.partition(":")
    folder = folder.strip()
    order.append(folder)
    declared[folder] = rest.split()
place = {f: i for i, f in enumerate(order)}
by_length = sorted(order, key=len, reverse=True)

def folder_of(path):
    for f in by_length:
        if path == f or path.startswith(f + "/"):
            return f
    return None

errors = []
for f in order:
    for d in declared[f]:
        if d not in place:
            errors.append(f"{f}: declares {d}, which has no line")

# A cycle among the declared edges, reported as its path.
state = {}
def visit(f, path):
    state[f] = 1
    for d in declared.get(f, []):
        if state.get(d) == 1:
            errors.append("cycle: " + " -> ".join(path[path.index(d):] + [d]))
        elif d in declared and not state.get(d):
            visit(d, path + [d])
    state[f] = 2
for f in order:
    if not state.get(f):
        visit(f, [f])
for f in order:
    for d in declared[f]:
        if d in place and place[d] >= place[f]:
            errors.append(f"{f}: declares {d}, which is not above it")

widgets = re.compile(r'#include *<(QtWidgets/|QtGui/|Q(Widget|Dialog|MainWindow|Application|MessageBox|Label|PushButton|LineEdit|TableView|TreeView|Menu|Action|Painter|Font|Color|Pixmap|Icon|Image|Clipboard|GuiApplication|DesktopServices|KeyEvent|CloseEvent)\b)')
include = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
used = {f: set() for f in order}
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
        for target in include.findall(text):
            if "/" not in target:
                continue
            tf = folder_of(os.path.dirname(target))
            if tf is None:
                errors.append(f"{path}: includes {target} of an unknown folder")
            elif tf != own:
                used[own].add(tf)
                if tf not in declared[own]:
                    errors.append(f"{path}: {own} may not include {target} ({tf})")
        window = own.endswith("/ui") or own in ("platform/ui", "window", "app", "transport/route", "references/viewhtml")
        if not window and widgets.search(text):
            errors.append(f"{path}: Qt Widgets or Gui outside the window layers")
        if "dbf::detail::" in text and own != "platform/dbf":
            errors.append(f"{path}: dbf::detail:: outside the dBASE engine")
for f in order:
    for d in declared[f]:
        if d in place and d not in used[f] and os.path.isdir(f):
            errors.append(f"{f}: declares {d}, which it does not include")

for f in order:
    print(f"{f} -> {' '.join(declared[f]) or '(nothing)'}")
if errors:
    print("\n".join(errors))
    sys.exit(1)
print("layers ok")
PYEOF
