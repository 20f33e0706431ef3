"""Writes the golden protocols of "Проверить уникальность наименований
материалов и машин..." from the tables of demo base G (seed 7,
--plant-faults), read with python3-dbfread apart from the program:

  /usr/bin/python3 unique_names.py <base folder> <out folder>

The records are the first rows (ROST "А") of o_poz.dbf of type "С" or "Х" in
key order (TIP, SBOR, TABL, POZ as stored bytes). A name is the dictionary
part (n_poz.dbf, the rows of KOD_NAIM from "А" on), a blank and the own part
(the position's rows from "А" on), each trimmed; the own part alone when
KOD_NAIM is FE FE FE. A row's slice shorter than its field is followed by one
blank. The unit is ED_IZ_W of the first record of ei_1.dbf with the row's
KEI. Every pair i < j whose prepared names are equal (and, with the unit
switch, whose units trimmed and in lower case are equal) is a finding.

Before reading, the names of PLANTED are given, as the test gives them before
the base opens, to the first six materials of one row in key order (KOD_NAIM
FE FE FE, so the name is the own part); the sixth also gets the unit of the
first record of ei_1.dbf whose KEI is neither the file's first KEI nor the
first material's and whose name differs from the first material's unit.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "acceptance"))
from basefiles import live_records, table_path, unpack  # noqa: E402

LETTERS = [bytes([c]).decode("cp1251").encode("cp866") for c in range(0xC0, 0x100)]
KINDS = ("С".encode("cp866"), "Х".encode("cp866"))
NO_PART = b"\xfe\xfe\xfe"
PLANTED = ["Кирпич керамический М100", "КИРПИЧ  КЕРАМИЧЕСКИЙ M100", "Кирпич-керамический М100",
           "Кирпич керамический, М100.", "Кирпич керамический М1,00", "Кирпич керамический М100"]
LATIN = dict(zip("ETOPAHKXCBM", "ЕТОРАНКХСВМ"))
LATIN_SMALL = dict(zip("eopakxc", "еоракхс"))


def key(r):
    return r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]


def code(k):
    """С101-0001 of a material or machine key."""
    return (k[0:1].decode("cp866") + unpack(k[1:4]).strip() + "-" + unpack(k[7:9]).strip() +
            k[9:10].decode("cp866").strip())


def joined(rows, width):
    """The slices of rows "А", "Б", ... up to the first missing letter."""
    by_letter = {}
    for r in rows:
        by_letter.setdefault(r["ROST"], r)
    text = ""
    for letter in LETTERS:
        r = by_letter.get(letter)
        if r is None:
            break
        piece = r["NAIM_W"].decode("cp1251").rstrip(" ")
        text += piece + (" " if len(piece) < width else "")
    return text.strip()


def prepare(name, register, probel, comma, eng):
    if comma:
        out = []
        for i, ch in enumerate(name):
            if ch in ".,":
                if 0 < i < len(name) - 1 and name[i - 1].isdigit() and name[i + 1].isdigit():
                    out.append(ch)
                continue
            if ch in "'()<>:;\\/\t":
                continue
            out.append(ch)
        name = "".join(out)
    if probel:
        name = name.strip().replace(" ", "").replace("\xa0", "")
    if register:
        name = name.upper()
    if eng:
        name = "".join(LATIN.get(ch, ch) for ch in name)
        if not register:
            name = "".join(LATIN_SMALL.get(ch, ch) for ch in name)
    return name


def records(folder):
    path = table_path(folder, "ZEN/o_poz.dbf")
    rows = live_records(path)
    width = 100
    own = {}
    for r in rows:
        own.setdefault(key(r), []).append(r)
    names = {}
    for r in live_records(table_path(folder, "n_poz.dbf")):
        names.setdefault(r["KOD_NAIM"], []).append(r)
    units = {}
    for r in live_records(table_path(folder, "ei_1.dbf")):
        units.setdefault(r["KEI"].rstrip(b" "), r["ED_IZ_W"].decode("cp1251").rstrip(" "))
    first = LETTERS[0]
    material = KINDS[0]
    chosen = [k for k in sorted(own) if k[0:1] == material and len(own[k]) == 1 and own[k][0]["ROST"] == first][:6]
    unit_rows = live_records(table_path(folder, "ei_1.dbf"))
    first_kei = unit_rows[0]["KEI"].rstrip(b" ")
    kei0 = own[chosen[0]][0]["KEI"].rstrip(b" ")
    other = next(r["KEI"] for r in unit_rows
                 if r["KEI"].rstrip(b" ") not in (first_kei, kei0) and
                 r["ED_IZ_W"].decode("cp1251").rstrip(" ") != units.get(kei0, ""))
    for k, name in zip(chosen, PLANTED):
        own[k][0] = dict(own[k][0], NAIM_W=name.encode("cp1251"), KOD_NAIM=NO_PART)
    own[chosen[5]][0]["KEI"] = other
    out = []
    for k in sorted(k for k in own if k[0:1] in KINDS and any(r["ROST"] == first for r in own[k])):
        main = next(r for r in own[k] if r["ROST"] == first)
        text = joined(own[k], width)
        if main["KOD_NAIM"] == NO_PART:
            name = text
        else:
            common = joined(names.get(main["KOD_NAIM"], []), 80) if main["KOD_NAIM"].strip() else ""
            name = common + " " + text
        kei = main["KEI"].rstrip(b" ")
        unit = "" if kei == b"!" else units.get(kei, "")
        out.append((code(k), name, unit))
    return out


def protocol(recs, register=True, probel=True, comma=True, eng=True, edizm=False):
    prepared = [prepare(n, register, probel, comma, eng) for _, n, _ in recs]
    lines, k = [], 0
    for i in range(len(recs)):
        for j in range(i + 1, len(recs)):
            if prepared[i] != prepared[j]:
                continue
            if edizm and recs[i][2].strip().lower() != recs[j][2].strip().lower():
                continue
            k += 1
            lines.append("%5d | %12s | %20s | %s" % (k, recs[i][0], recs[i][2], recs[i][1]))
            lines.append("      | %12s | %20s | %s" % (recs[j][0], recs[j][2], recs[j][1]))
            lines.append("")
    return "".join(line + "\r\n" for line in lines).encode("cp1251")


def main(folder, out):
    recs = records(folder)
    cases = {"unique_names_default.txt": {}, "unique_names_exact.txt": dict(register=False, probel=False, comma=False,
                                                                                  eng=False),
             "unique_names_edizm.txt": dict(edizm=True)}
    for name, options in cases.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(protocol(recs, **options))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
