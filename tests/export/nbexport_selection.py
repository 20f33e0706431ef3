"""Works out, with python3-dbfread, which positions a whole-base export picks
from a base's ZEN folder, and the texts of one position's record.

Usage: nbexport_selection.py ZEN_FOLDER CURRENT_KEY_HEX CURRENT_NODE_HEX
Prints one line per range and kind: "range kind hexkey,hexkey,..." with the
main rows ("А") of o_poz.dbf in the order of their stored keys (TIP, SBOR,
TABL, POZ as bytes), basket and requested positions left out (range 2: bound
in DED to the node or a node below it in n_tabl; range 3: inside a code range
of ../Popravki/Dbp.dbf whose ID has an adjustment in Obp.dbf); then the lines
"book=", "table=", "name=", "composition=", "measure=" for the current position."""

import os
import sys

import dbfread

RESOURCE = "СХПЖЗ"
RATE = "ЕЦРКУЭБТ"
ROST_A = "А".encode("cp866")
LETTERS = [bytes([b]).decode("cp1251") for b in range(0xC0, 0x100)]  # А..я

folder, current_hex, node_hex = sys.argv[1:4]
current = bytes.fromhex(current_hex)
node = bytes.fromhex(node_hex)


def rows(name):
    return list(dbfread.DBF(folder + "/" + name, raw=True))


def key_of(r, *fields):
    widths = {"TIP": 1, "SBOR": 3, "TABL": 3, "POZ": 3}
    return b"".join(r[f][: widths[f]].ljust(widths[f], b" ") for f in fields)


positions = {}
for r in rows("o_poz.dbf"):
    if r["ROST"].rstrip(b" ") != ROST_A:
        continue
    status = r["STATUS"].decode("cp866").strip()
    if status in ("К", "З"):
        continue
    positions[key_of(r, "TIP", "SBOR", "TABL", "POZ")] = r

# The branch: the node and its descendants.
children = {}
for r in rows("n_tabl.dbf"):
    if r["ID"].strip(b" "):
        children.setdefault(r["DED"].rstrip(b" "), []).append(r["ID"].rstrip(b" "))
branch, todo = {node}, [node]
while todo:
    for child in children.get(todo.pop(), []):
        if child not in branch:
            branch.add(child)
            todo.append(child)
bound_to = {k: r["DED"].rstrip(b" ") for k, r in positions.items()}

# The adjustments' code ranges: TIP as stored, the other parts padded to 3.
popravki = os.path.join(folder, "..", "Popravki")
bounds = []
if os.path.isdir(popravki):
    names = {n.lower(): n for n in os.listdir(popravki)}
    if "dbp.dbf" in names and "obp.dbf" in names:
        ids = {r["ID"].rstrip(b" ") for r in dbfread.DBF(os.path.join(popravki, names["obp.dbf"]), raw=True)}
        for r in dbfread.DBF(os.path.join(popravki, names["dbp.dbf"]), raw=True):
            if r["ID"].rstrip(b" ") not in ids:
                continue
            lo = r["TIP_OT"].rstrip(b" ") + b"".join(r[f].rstrip(b" ").ljust(3, b" ") for f in ("SBOR_OT", "TABL_OT", "POS_OT"))
            hi = r["TIP_DO"].rstrip(b" ") + b"".join(r[f].rstrip(b" ").ljust(3, b" ") for f in ("SBOR_DO", "TABL_DO", "POS_DO"))
            bounds.append((lo, hi))

# Resources: the five resource letters; resource prices: labour, materials, machines.
kinds = [lambda t: t in RATE, lambda t: t in RATE, lambda t: t in RESOURCE, lambda t: t in "ЗСХ", lambda t: t == "Х"]
ranges = {
    0: lambda k, t: True,
    1: lambda k, t: k[:4] == current[:4],
    2: lambda k, t: bound_to[k] in branch,
    3: lambda k, t: any(lo <= k <= hi for lo, hi in bounds),
    4: lambda k, t: k == current,
    5: lambda k, t: t in RATE,
    6: lambda k, t: t in RESOURCE,
}
for rng, keeps in ranges.items():
    for kind, kind_keeps in enumerate(kinds):
        keys = [k for k in sorted(positions) if keeps(k, k[:1].decode("cp866")) and kind_keeps(k[:1].decode("cp866"))]
        print(rng, kind, ",".join(k.hex() for k in keys))


def joined(name, fields, key):
    """The name of key: the slices of rows А, Б, ... in letter order; a slice
    shorter than its field is followed by one blank."""
    slices = {}
    for r in rows(name):
        if key_of(r, *fields) != key:
            continue
        letter = r["ROST"].rstrip(b" ").decode("cp866")
        if letter not in LETTERS:
            continue
        w = r.get("NAIM_W", b"").rstrip(b" ")
        text, width = (w.decode("cp1251"), len(r["NAIM_W"])) if w else (r["NAIM"].rstrip(b" ").decode("cp866"), len(r["NAIM"]))
        slices[LETTERS.index(letter)] = (text, width)
    out = ""
    for i in range(len(LETTERS)):
        if i not in slices:
            break
        text, width = slices[i]
        out += text + (" " if len(text) < width else "")
    return out.strip()


print("book=" + joined("n_knig.dbf", ("TIP", "SBOR"), current[:4]))
print("table=" + joined("n_tabl.dbf", ("TIP", "SBOR", "TABL"), current[:7]))
print("name=" + joined("o_poz.dbf", ("TIP", "SBOR", "TABL", "POZ"), current))
print("composition=" + joined("sostav.dbf", ("TIP", "SBOR", "TABL"), current[:7]))

# The measure: the unit name of the main row's KEI in the base's Ei1.dbf.
units = {}
for r in dbfread.DBF(os.path.join(folder, "..", "Ei1.dbf"), raw=True):
    name = r["ED_IZ_W"].decode("cp1251") if "ED_IZ_W" in r else r["ED_IZ"].decode("cp866")
    units.setdefault(r["KEI"].rstrip(b" "), name.strip())
print("measure=" + units.get(positions[current]["KEI"].rstrip(b" "), ""))
