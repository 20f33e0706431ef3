"""Checks with python3-dbfread that a load with the contents trees leaves the
nodes of the base it did not bring as they were stored: every row of
ZEN/n_tabl.dbf before the load that is a node (an ID and a DED, VID not "X")
and belongs to no loaded collection is found after it under the same ID and
ROST with every field but PORYADOK equal.

Usage: contents_kept_check.py BEFORE_N_TABL AFTER_N_TABL TIP_SBOR_HEX...
Prints "ok COMPARED SECTIONS" (rows compared, of them rows without TIP), or
the differences, one a line."""

import sys

import dbfread

before_path, after_path = sys.argv[1:3]
loaded = [bytes.fromhex(h) for h in sys.argv[3:]]


def rows(path):
    return list(dbfread.DBF(path, raw=True))


def node(r):
    return r["ID"].strip() and r["DED"].strip() and r["VID"].strip() != b"X"


def of_loaded(r):
    key = r["TIP"][:1] + r["SBOR"].rstrip(b" ").ljust(3, b" ")
    return r["TIP"].strip() and any(key == k[:4] for k in loaded)


after = {}
for r in rows(after_path):
    if node(r):
        after[(r["ID"].strip(), r["ROST"])] = r
problems = []
compared = sections = 0
for r in rows(before_path):
    if not node(r) or of_loaded(r):
        continue
    got = after.get((r["ID"].strip(), r["ROST"]))
    if got is None:
        problems.append(f"node {r['ID']!r} {r['ROST']!r} gone")
        continue
    compared += 1
    sections += not r["TIP"].strip()
    for field, value in r.items():
        if field != "PORYADOK" and got.get(field, b"").rstrip(b" \0") != value.rstrip(b" \0"):
            problems.append(
                f"node {r['ID']!r} {r['ROST']!r} {r['VID']!r} {r['TIP']!r} {r['SBOR']!r} {r['TABL']!r} {field}: "
                f"{value!r} -> {got.get(field)!r}"
            )
print("\n".join(problems) if problems else f"ok {compared} {sections}")
