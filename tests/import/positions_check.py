"""Checks the rows a load wrote into a table keyed by position (o_poz.dbf,
r_poz_c.dbf, z_poz_<k>.dbf, resursy.dbf, Resursy0.dbf) with python3-dbfread:
the rows of the collection after the load against the exchange rows (names
and units through the maps, TIP and SBOR the collection's), every other row as
before.

Usage: positions_check.py BEFORE AFTER EXCHANGE TIP_HEX SBOR_HEX MAP MODE
MAP as for names_units_check.py; MODE "replace" or "append". Prints "ok
kept=K loaded=L" or the differences, one a line."""

import collections
import sys

import dbfread

before_o, after_o, exch_o, tip_hex, sbor_hex, map_path, mode = sys.argv[1:8]
tip, sbor = bytes.fromhex(tip_hex), bytes.fromhex(sbor_hex)
problems = []

maps = {"N": {}, "E": {}}
for line in open(map_path):
    kind, old, new = line.split()
    maps[kind][bytes.fromhex(old).rstrip(b" ")] = bytes.fromhex(new).rstrip(b" ")

after_table = dbfread.DBF(after_o, raw=True)
fields = [f.name for f in after_table.fields]


def row(r):
    return tuple(r.get(f, b"").rstrip(b" ") for f in fields)


def mine(r):
    return r["TIP"] == tip and r["SBOR"].rstrip(b" ") == sbor.rstrip(b" ")


before = list(dbfread.DBF(before_o, raw=True))
after = list(after_table)
other_before = collections.Counter(row(r) for r in before if not mine(r))
other_after = collections.Counter(row(r) for r in after if not mine(r))
if other_before != other_after:
    problems.append(f"other rows changed: {len(other_before - other_after)} gone, {len(other_after - other_before)} new")

loaded = []
for r in dbfread.DBF(exch_o, raw=True):
    t = dict(r)
    t["TIP"], t["SBOR"] = tip, sbor
    if "KOD_NAIM" in r:
        k = r["KOD_NAIM"]
        t["KOD_NAIM"] = b"\xfe" * len(k) if set(k) == {0xFE} else maps["N"].get(k.rstrip(b" "), b"")
    if "KEI" in r:
        t["KEI"] = maps["E"].get(r["KEI"].rstrip(b" "), b"")
    loaded.append(t)
kept = [r for r in before if mine(r)] if mode == "append" else []
present = {(r["TABL"].rstrip(b" "), r["POZ"].rstrip(b" ")) for r in kept}
expected = collections.Counter(row(r) for r in kept)
added = [t for t in loaded if (t["TABL"].rstrip(b" "), t["POZ"].rstrip(b" ")) not in present]
expected.update(row(t) for t in added)
got = collections.Counter(row(r) for r in after if mine(r))
if got != expected:
    problems.append(f"collection rows: {len(got - expected)} unexpected, {len(expected - got)} missing")
    for x in list((got - expected).keys())[:3]:
        problems.append(f"  unexpected {x}")
    for x in list((expected - got).keys())[:3]:
        problems.append(f"  missing {x}")

print("\n".join(problems) if problems else f"ok kept={len(kept)} loaded={len(added)}")
