"""Reads co.dbf and cnt.dbf of an exchange folder back with python3-dbfread
and compares them with the base: co.dbf has the six fields in the order of
o_poz.dbf and, for each collection it names, one row per main row ("А") of its
positions that has a node, with that node and place; cnt.dbf has the fifteen
fields in the order of n_tabl.dbf and exactly the rows of those nodes and of
their ancestors, each row once.

Usage: contents_check.py BASE EXCHANGE. Prints "ok" or the differences."""

import collections
import os
import sys

import dbfread

base, exchange = sys.argv[1:3]
problems = []
ROST_A = "А".encode("cp866")
CO = ["TIP", "SBOR", "TABL", "POZ", "DED", "PORYADOK"]
CNT = ["TIP", "SBOR", "TABL", "VID", "PORYADOK", "ROST", "NAIM", "NAIM_W", "TABL_PREF", "TABLPREF_W", "TABL_KOD",
       "TABL_KOD_W", "ID", "DED", "SRC_KOD"]


def find(folder, relative):
    path = folder
    for part in relative.split("/"):
        names = {n.lower(): n for n in os.listdir(path)}
        if part.lower() not in names:
            return None
        path = os.path.join(path, names[part.lower()])
    return path


def table(path):
    return dbfread.DBF(path, raw=True)


o_poz, n_tabl = table(find(base, "ZEN/o_poz.dbf")), table(find(base, "ZEN/n_tabl.dbf"))
co, cnt = table(os.path.join(exchange, "co.dbf")), table(os.path.join(exchange, "cnt.dbf"))
for got, source, names in ((co, o_poz, CO), (cnt, n_tabl, CNT)):
    want = [(f.name, "C", f.length) for f in source.fields if f.name in names]
    have = [(f.name, f.type, f.length) for f in got.fields]
    if have != want:
        problems.append(f"{got.filename}: fields {have} != {want}")

co_rows = [dict(r) for r in co]
present = {(r["TIP"], r["SBOR"]) for r in co_rows}
want = [{k: r[k] for k in CO} for r in o_poz
        if (r["TIP"], r["SBOR"]) in present and r["ROST"] == ROST_A and r["DED"].strip()]
key = lambda r: tuple(r[k] for k in CO)
if sorted(co_rows, key=key) != sorted(want, key=key):
    problems.append(f"co: {len(co_rows)} rows, the base {len(want)}")

parent = {}
by_id = collections.defaultdict(list)
for r in n_tabl:
    by_id[r["ID"].strip()].append({k: r[k] for k in CNT})
    if r["ROST"] == ROST_A:
        parent[r["ID"].strip()] = r["DED"].strip()
nodes = set()
for r in co_rows:
    node = r["DED"].strip()
    while node and node not in nodes and node in parent:
        nodes.add(node)
        node = parent[node]
want_cnt = [row for n in nodes for row in by_id[n]]
got_cnt = [dict(r) for r in cnt]
ckey = lambda r: tuple(r[k] for k in CNT)
if sorted(got_cnt, key=ckey) != sorted(want_cnt, key=ckey):
    problems.append(f"cnt: {len(got_cnt)} rows, the base's nodes {len(want_cnt)}")
print("ok" if not problems else "\n".join(problems[:20]))
