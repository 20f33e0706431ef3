"""Reads two contents tables back with python3-dbfread, one written by a load
without "Сортировка таблиц в узлах оглавления по коду" and one by the same
load with it, and checks the second against the order worked out from the
first: under every parent that holds a table of a loaded collection, the
children (rows of "А") taken by PORYADOK, TIP, SBOR, TABL; the others
numbered 1..k, the tables k+1..k+m, each kind keeping its order. Every row of
a node takes its number; every other row keeps its PORYADOK. Rows are matched
by ID and ROST (the ids do not depend on the box).

Usage: tables_order_check.py UNSORTED SORTED TIPSBOR_HEX...
Prints "ok" and the number of parents whose order moved, or the differences."""

import collections
import sys

import dbfread

unsorted_path, sorted_path = sys.argv[1:3]
loaded = {bytes.fromhex(h) for h in sys.argv[3:]}
ROST_A = "А".encode("cp866")


def rows(path):
    out = {}
    for r in dbfread.DBF(path, raw=True):
        key = (r["ID"].strip(), r["ROST"])
        if key in out:
            sys.exit("twice: %r" % (key,))
        out[key] = r
    return out


before, after = rows(unsorted_path), rows(sorted_path)
if set(before) != set(after):
    sys.exit("other rows: %r" % (set(before) ^ set(after),))

marked = set()
for r in before.values():
    if (r["VID"].strip() == b"T" and r["ROST"] == ROST_A and r["ID"].strip() and r["DED"].strip()
            and r["TIP"] + r["SBOR"] in loaded and r["TABL"].strip()):
        marked.add(r["DED"].strip())

children = collections.defaultdict(list)
for r in before.values():
    if r["ROST"] == ROST_A and r["DED"].strip() in marked:
        children[r["DED"].strip()].append(r)

number = {}
moved = 0
for parent, kids in children.items():
    kids.sort(key=lambda r: (r["PORYADOK"], r["TIP"], r["SBOR"], r["TABL"]))
    others = [r for r in kids if r["VID"].strip() != b"T"]
    tables = [r for r in kids if r["VID"].strip() == b"T"]
    for i, r in enumerate(others + tables, 1):
        number[r["ID"].strip()] = b"%06d" % i
    if [r["ID"] for r in kids] != [r["ID"] for r in others + tables]:
        moved += 1

wrong = []
for key, r in before.items():
    expected = number.get(key[0], r["PORYADOK"])
    if after[key]["PORYADOK"] != expected:
        wrong.append((key, r["PORYADOK"], expected, after[key]["PORYADOK"]))
    for field in r:
        if field != "PORYADOK" and after[key][field] != r[field]:
            wrong.append((key, field, r[field], after[key][field]))
if wrong:
    sys.exit("\n".join(repr(w) for w in wrong[:20]))
print("ok", len(marked), moved)
