"""Writes the golden protocols of "Единая отпускная цена для всех районов"
from the tables of demo base G (seed 7, --plant-faults), read with
python3-dbfread apart from the program:

  /usr/bin/python3 region_prices.py <base folder> <out folder>

The materials in scope are the first rows (ROST "А") of o_poz.dbf, of type
letter "С" (the whole base) or bound to the nodes of the materials С102-0002
and С103-0001, in key order; a material is listed when its release prices
TN5_R01, TN5_R02, TN5_R03 of z_poz_c.dbf differ by more than 1e-6.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "acceptance"))
from basefiles import live_records, table_path, unpack  # noqa: E402

FIRST = "А".encode("cp866")
MATERIAL = "С".encode("cp866")
REGIONS = ("01", "02", "03")


def code(key):
    """С101-0001 of a material key."""
    return (key[0:1].decode("cp866") + unpack(key[1:4]).strip() + "-" + unpack(key[7:9]).strip() +
            key[9:10].decode("cp866").strip())


def number(text):
    text = unpack(text).strip()
    return float(text) if text else 0.0


def protocol(heading, lines):
    out = heading + "\r\n" + "".join("%d: %s\r\n" % (i + 1, line) for i, line in enumerate(lines))
    return out.encode("cp1251")


def main(folder, out):
    rows = [r for r in live_records(table_path(folder, "ZEN/o_poz.dbf")) if r["ROST"] == FIRST]
    prices = {r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]: r
              for r in live_records(table_path(folder, "ZEN/z_poz_c.dbf"))}
    key = lambda r: r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
    by_code = {code(key(r)): r for r in rows if r["TIP"] == MATERIAL}

    def differing(keys):
        lines = []
        for k in keys:
            p = prices.get(k)
            release = [number(p["TN5_R" + g]) for g in REGIONS] if p else [0.0] * len(REGIONS)
            if max(release) - min(release) > 1e-6:
                lines.append(code(k) + " разная отпускная цена.")
        return lines

    heading = "Протокол проверки единой отпускной цены для выбранных районов."
    whole = sorted(key(r) for r in rows if r["TIP"] == MATERIAL)
    nodes = [by_code["С102-0002"]["DED"], by_code["С103-0001"]["DED"]]
    under = [k for n in nodes for k in sorted(key(r) for r in rows if r["DED"] == n)]
    with open(os.path.join(out, "release_base.txt"), "wb") as f:
        f.write(protocol(heading, differing(whole)))
    with open(os.path.join(out, "release_nodes.txt"), "wb") as f:
        f.write(protocol(heading, differing(under)))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
