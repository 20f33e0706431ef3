"""The expected workbooks of the resource check against printed collections on a
generated base of kind "G", worked out from its tables alone (python3-dbfread
through the acceptance suite's reader), in the current region 01:

    /usr/bin/python3 resurs_doc.py BASE_FOLDER OUT_FOLDER

One line a missing position (first rows of the kind, in the order of their
stored keys): code, name, unit, price 2, price 1, separated by tabs (UTF-8).
The codes the documents give are those that fixtures/README.md lists. A name
is the position's NAIM_W rows in letter order, each cut of its trailing blanks
and followed by a blank when shorter than the field, the whole trimmed (the
demo base's resources have no common name); a unit is ED_IZ of its KEI in
Ei1.dbf; machines give C4_X and C3_X, materials TN5_R and C5_R of region 01,
-1 where the price file lacks the position.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import rate_checks as rc  # noqa: E402
import resource_checks as res  # noqa: E402

b = rc.b

MACHINES = {"Х91-0001", "Х91-0002", "Х91-0003", "Х91-0004", "Х01-0101", "Х91-0009"}
MATERIALS = {"С101-0001", "С101-0002", "С101-0003", "С101-0006", "С102-0001"}


def names(folder):
    width = None
    rows = {}
    for r in b.live_records(b.table_path(folder, "ZEN/o_poz.dbf")):
        rows.setdefault(rc.key_of(r), []).append((b.oem(r["ROST"]), r["NAIM_W"], r["KEI"]))
    out = {}
    for key, parts in rows.items():
        parts.sort(key=lambda p: p[0])
        text = b""
        for _, naim, _ in parts:
            width = len(naim)
            s = naim.rstrip(b" ")
            text += s + (b" " if len(s) < width else b"")
        out[key] = (text.decode("cp1251").strip(), parts[0][2])
    return out


def missing(base, folder, letter, present, fields):
    units = res.units(folder)
    named = names(folder)
    out = []
    for key in rc.rates(base, letter):
        code = rc.display(key)
        if code in present:
            continue
        name, kei = named[key]
        prices = []
        for f in fields:
            v = base.field(key, f)
            prices.append(str(rc.number(v).normalize()) if v is not None else "-1")
        out.append("\t".join([code, name, units.get(kei, "")] + prices))
    return out


def main():
    folder, out = sys.argv[1], sys.argv[2]
    base = rc.Base(folder)
    for name, lines in (("resurs_doc_machines.txt", missing(base, folder, "х", MACHINES, ("C4_X", "C3_X"))),
                        ("resurs_doc_materials.txt", missing(base, folder, "с", MATERIALS, ("TN5_R", "C5_R"))),
                        ("resurs_doc_all_materials.txt", missing(base, folder, "с", set(), ("TN5_R", "C5_R")))):
        with open(os.path.join(out, name), "w", encoding="utf-8", newline="\n") as f:
            f.write("".join(l + "\n" for l in lines))
        print(name, len(lines))


if __name__ == "__main__":
    main()
