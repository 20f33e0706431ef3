#!/usr/bin/env python3
"""Demo bases G and M hold a collection of equipment installation and one of commissioning.

Runs kalmora-mkbase (argument 1) as the build makes the demo bases: G of seed 7 with the
stored prices of tests/pricing/golden/golden_G.txt (argument 2), M of seed 1. Read with
python3-dbfread: under the category key "м" 11 11 11 of ZEN/n_tabl.dbf hangs the installation
collection (G "Ц04", M "Ц4.4"), under "п" 11 11 11 the one commissioning collection (G "Ц100",
M "Ц5.1"); each has two tables of three rates in ZEN/o_poz.dbf, every rate a resource part in
ZEN/r_poz_c.dbf and a row of ZEN/z_poz_z.dbf priced in every region of rayon.dbf; the
installation rates store the equipment's mass (MAS), 0.25 t times their number in the
collection. In G the rates store the golden file's "second" C2..C5 in regions 01 and 51.
"""
import os
import subprocess
import sys
import tempfile

import dbfread

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "acceptance"))
import basefiles  # noqa: E402

from scriptcheck import check, finish  # noqa: E402


MONTAZH = "м".encode("cp866") + b"\x11\x11\x11"
PUSK = "п".encode("cp866") + b"\x11\x11\x11"
FIRST = "А".encode("cp866")
EXPECTED = {"G": {MONTAZH: "Ц04", PUSK: "Ц100"}, "M": {MONTAZH: "Ц4.4", PUSK: "Ц5.1"}}


def records(folder, name):
    return dbfread.DBF(os.path.join(folder, name), raw=True, load=True, ignore_missing_memofile=True).records


def text(v):
    return v.rstrip(b" ")


def collection_code(kind, tip, sbor):
    letter = tip.decode("cp866")
    if kind == "M":
        return letter + basefiles.unpack(sbor[0:1]).strip() + "." + basefiles.unpack(sbor[1:3]).strip()
    return letter + basefiles.unpack(sbor).strip()


def number(packed):
    t = basefiles.unpack(packed).strip()
    return float(t) if t else None


def golden_second(path):
    out = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            w = line.split()
            if len(w) > 3 and w[2] == "second":
                out[(w[0], w[1])] = dict(x.split("=", 1) for x in w[3:])
    return out


def check_base(folder, kind, golden):
    nodes = [r for r in records(folder, "ZEN/n_tabl.dbf") if r["ROST"] == FIRST]
    positions = [r for r in records(folder, "ZEN/o_poz.dbf") if r["ROST"] == FIRST]
    parts = {r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] for r in records(folder, "ZEN/r_poz_c.dbf")}
    prices = {r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]: r for r in records(folder, "ZEN/z_poz_z.dbf")}
    regions = [text(r["RAYON"]).decode("cp866") for r in records(folder, "rayon.dbf")]
    check(len(regions) == 6, "%s: %d regions" % (kind, len(regions)))
    children = {}
    for n in nodes:
        children.setdefault(n["DED"].rstrip(b" "), []).append(n)
    for category, code in EXPECTED[kind].items():
        where = "%s %s" % (kind, code)
        found = [n for n in children.get(category, [])
                 if text(n["VID"]) == b"S" and collection_code(kind, n["TIP"], n["SBOR"]) == code]
        check(len(found) == 1, "%s: %d collections under its category" % (where, len(found)))
        if category == PUSK:
            check(len(children.get(category, [])) == 1, "%s: the only collection of commissioning" % where)
        if not found:
            continue
        # The tables below the collection, through its sections.
        tables, todo = [], [found[0]["ID"].rstrip(b" ")]
        while todo:
            for n in children.get(todo.pop(), []):
                todo.append(n["ID"].rstrip(b" "))
                if text(n["VID"]) == b"T":
                    tables.append(n)
        check(len(tables) == 2, "%s: %d tables" % (where, len(tables)))
        ordinal = 0
        for t in tables:
            rates = sorted((p for p in positions if p["DED"].rstrip(b" ") == t["ID"].rstrip(b" ")),
                           key=lambda p: p["TIP"] + p["SBOR"] + p["TABL"] + p["POZ"])
            check(len(rates) == 3, "%s: %d rates in a table" % (where, len(rates)))
            for p in rates:
                key = p["TIP"] + p["SBOR"] + p["TABL"] + p["POZ"]
                rate = basefiles.norm_code_g(key) if kind == "G" else key.hex()
                check(key[:4] == found[0]["TIP"] + found[0]["SBOR"], "%s: %s of another collection" % (where, rate))
                check(key in parts, "%s: %s has no resource part" % (where, rate))
                row = prices.get(key)
                check(row is not None, "%s: %s has no price row" % (where, rate))
                if row is None:
                    continue
                for region in regions:
                    labour = number(row["C2_R" + region])
                    check(labour is not None and labour > 0, "%s: %s C2 in %s is %r" % (where, rate, region, labour))
                ordinal += 1
                mass = text(row["MAS"]).decode("cp866")
                if category == MONTAZH:
                    check(mass and abs(float(mass) - 0.25 * ordinal) < 1e-9, "%s: %s MAS %r" % (where, rate, mass))
                else:
                    check(mass == "", "%s: %s MAS %r" % (where, rate, mass))
                for region in ("01", "51") if golden else ():
                    second = golden.get((rate, region))
                    check(second is not None, "%s: %s not in the golden file" % (where, rate))
                    for c in (2, 3, 4, 5) if second else ():
                        want = round(float(second[str(c)]), 2)
                        got = number(row["C%d_R%s" % (c, region)])
                        check(got is not None and abs(got - want) < 0.005,
                              "%s: %s C%d_R%s %r, golden %r" % (where, rate, c, region, got, want))


with tempfile.TemporaryDirectory() as root:
    subprocess.run([sys.argv[1], "--out", root, "--kind", "G", "--seed", "7", "--stored-prices", sys.argv[2]],
                   check=True, capture_output=True)
    subprocess.run([sys.argv[1], "--out", root, "--kind", "M"], check=True, capture_output=True)
    check_base(os.path.join(root, "NB", "DEMO_G"), "G", golden_second(sys.argv[2]))
    check_base(os.path.join(root, "NB", "DEMO_M"), "M", None)

finish()
print("the collections of installation and commissioning of demo bases G and M read back")
