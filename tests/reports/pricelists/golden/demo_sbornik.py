"""Writes what the price lists of a contents node of demo base G (seed 7)
print, from the base's tables read with python3-dbfread apart from the
program:

  /usr/bin/python3 demo_sbornik.py <base folder> <node name> > <out file>

The node is the row of ZEN/n_tabl.dbf with ROST "А" and that NAIM_W; the
nodes listed are it and its children (DED its ID) in the order PORYADOK, ID.
The positions of each are the first rows (ROST "А") of ZEN/o_poz.dbf whose
DED is the node's ID, in the order PORYADOK, TIP, SBOR, TABL, POZ.

For each position: the code in the alternative notation (a machine's display
code without its dashes and its type letter, "910001"; any other the display
code without its type letter, "101-0001", "1-0010" as the labour codes of
the demo base have it); the ordinal number (NP0 unpacked, "-" and NP1 when
given); the name (NAIM_W of the rows А, Б, ... of the key in turn, each
trimmed on the right and followed by a blank when shorter than the field;
KOD_NAIM FE FE FE in the demo base: its own rows alone); the unit (ED_IZ_W of
Ei1.dbf by the KEI of the last name row); the mass (MAS_B of the price table,
"," as "."); the edition (RED of the main row unpacked, trimmed); and, for every region of rayon.dbf in its order, the estimate
price C5_R and the release price TN5_R of ZEN/z_poz_c.dbf (materials), the
machine's C3_X and C4_X (its machinists' pay) of z_poz_x.dbf, or labour's
C2_R (and 0) of z_poz_l.dbf, as "%.2f".

Lines: "N<TAB>node name" a node, then for each of its positions
"R<TAB>code<TAB>number<TAB>name<TAB>unit<TAB>mass<TAB>edition" and one
"P<TAB>region<TAB>estimate<TAB>release" a region.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "acceptance"))
from basefiles import live_records, table_path, unpack  # noqa: E402

FIRST = "А".encode("cp866")


def text(raw):
    return raw.decode("cp1251").strip()


def number(raw):
    t = unpack(raw).strip()
    return float(t) if t else 0.0


def display_code(key):
    """С101-0001 of a TIP SBOR TABL POZ key of kind "G" (TABL blank digits)."""
    return (key[0:1].decode("cp866") + unpack(key[1:4]).strip() + "-" + unpack(key[7:9]).strip() +
            key[9:10].decode("cp866").strip())


def main(folder, node_name):
    nodes = [r for r in live_records(table_path(folder, "ZEN/n_tabl.dbf"))
             if r["ROST"] == FIRST and text(r["NAIM_W"]) == node_name]
    assert len(nodes) == 1, node_name
    contents = live_records(table_path(folder, "ZEN/n_tabl.dbf"))
    children = [r for r in contents if r["ROST"] == FIRST and r["DED"] == nodes[0]["ID"]]
    children.sort(key=lambda r: (r["PORYADOK"], r["ID"]))
    every = live_records(table_path(folder, "ZEN/o_poz.dbf"))
    positions = [r for r in every if r["ROST"] == FIRST]
    growth = {}
    for r in every:
        growth.setdefault(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"], []).append(r)
    width = len(every[0]["NAIM_W"])

    def name_and_unit(key):
        rows = sorted(growth[key], key=lambda r: "АБВГДЕЖЗИЙКЛМНОП".index(r["ROST"].decode("cp866")))
        joined = b""
        for r in rows:
            text_ = r["NAIM_W"].rstrip(b" ")
            joined += text_ + (b" " if len(text_) < width else b"")
        return joined.rstrip(b" ").decode("cp1251"), rows[-1]["KEI"]

    listed = []
    for node in nodes + children:
        rows = [r for r in positions if r["DED"] == node["ID"]]
        rows.sort(key=lambda r: (r["PORYADOK"], r["TIP"], r["SBOR"], r["TABL"], r["POZ"]))
        listed.append((text(node["NAIM_W"]), rows))
    rows = [r for _, rs in listed for r in rs]
    units = {r["KEI"]: text(r["ED_IZ_W"]) for r in live_records(table_path(folder, "Ei1.dbf"))}
    regions = [r["RAYON"].decode("cp866").strip() for r in live_records(table_path(folder, "rayon.dbf"))]
    kind = rows[0]["TIP"].decode("cp866")
    table, fields = {"С": ("z_poz_c", ("C5_R", "TN5_R")), "Х": ("z_poz_x", ("C3_X", "C4_X")),
                     "З": ("z_poz_l", ("C2_R", None))}[kind]
    prices = {r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]: r
              for r in live_records(table_path(folder, "ZEN/%s.dbf" % table))}
    out = []
    for name, rs in listed:
        out.append("N\t" + name)
        for r in rs:
            key = r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
            p = prices[key]
            np0 = unpack(r["NP0"]).strip()
            np1 = text(r["NP1"])
            nomer = np0 + ("-" + np1 if np1 else "")
            mass = p["MAS_B"].decode("cp866").strip().replace(",", ".")
            naim, kei = name_and_unit(key)
            shown = display_code(key)[1:]
            if kind == "Х":
                shown = shown.replace("-", "")
            edition = unpack(r["RED"]).strip()
            out.append("\t".join(["R", shown, nomer, naim, units.get(kei, ""), mass, edition]))
            for region in regions:
                c1 = number(p[fields[0] + region])
                c2 = number(p[fields[1] + region]) if fields[1] else 0.0
                out.append("P\t%s\t%.2f\t%.2f" % (region, c1, c2))
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
