"""Writes the resources of the requirement lists over the first rates of
demo base G (seed 7), from the base's tables read with python3-dbfread apart
from the program:

  /usr/bin/python3 demo_requirement.py <base folder> <count> > demo_requirement.txt

The rates are the first rows (ROST "А") of ZEN/o_poz.dbf of type letter "Е"
or "Ц", in key order (TIP SBOR TABL POZ as stored); the first <count> of them.
Their resources are the entries of ZEN/r_poz_c.dbf of the rate's key: KOD
holds keys of ten bytes (TIP SBOR TABL POZ, a blank key ends them), RASH_6
the consumptions of six packed bytes each; the type letter is taken in upper
case, an entry of consumption 0 or of dashes ("---") is skipped and each resource is listed once.
The price type of a resource is the TIP_CENA of the row of r_potreb.dbf whose
interval (TIP, SBOR from SBOR to SBOR_DO) holds it; the groups follow in the
order of the kinds (Г workers, Ж machinists, И machines, М materials, Т soil
transport), each resource in the order of its letter (Windows-1251), then its
collection as a number, then its position. Codes in the published notation:
a machine (type И) without its letter and dashes ("910004"), any other
without its letter ("101-0001", "1-0015", "1000-0040"). The unit is ED_IZ_W of
Ei1.dbf by the KEI of the resource's last name row in o_poz.dbf; the name is
its name rows joined (as demo_sbornik.py does); the prices of region 01 are
C2_R01 of z_poz_l.dbf (labour), C3_X01 and C4_X01 of z_poz_x.dbf (machines),
C5_R01 and TN5_R01 of z_poz_c.dbf (materials) and of z_poz_p.dbf (the others, which have them).

Lines: "G<TAB>heading" a group, then "R<TAB>code<TAB>name<TAB>unit<TAB>
estimate<TAB>release" (prices as "%.2f") a resource.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "acceptance"))
from basefiles import live_records, table_path, unpack  # noqa: E402

FIRST = "А".encode("cp866")
HEADINGS = [("Г", "Затраты труда рабочих-строителей"), ("Ж", "Затраты труда машинистов"),
            ("И", "Машины и механизмы"), ("М", "Материальные ресурсы"),
            ("Т", "Транспортировка грунта по проекту")]
PRICES = {"З": ("z_poz_l", "C2_R01", None), "Х": ("z_poz_x", "C3_X01", "C4_X01"),
          "С": ("z_poz_c", "C5_R01", "TN5_R01"), "П": ("z_poz_p", "C5_R01", "TN5_R01")}


def number(raw):
    t = unpack(raw).strip()
    return float(t) if t else 0.0


def consumption(raw):
    """A consumption; one of dashes ("---", by the project) counts as none."""
    t = unpack(raw).strip()
    return 0.0 if not t or set(t) == {"-"} else float(t)


def upper(key):
    return key[0:1].decode("cp866").upper().encode("cp866") + key[1:]


def parts(key):
    """Letter, collection and position of a resource key (its table blank)."""
    letter = key[0:1].decode("cp866")
    sbor = unpack(key[1:4]).strip()
    poz = unpack(key[7:9]).strip() + key[9:10].decode("cp866").strip()
    return letter, sbor, poz


def display(key):
    letter, sbor, poz = parts(key)
    return letter + sbor + "-" + poz


def main(folder, count):
    every = live_records(table_path(folder, "ZEN/o_poz.dbf"))
    key_of = lambda r: r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
    rates = sorted(key_of(r) for r in every
                   if r["ROST"] == FIRST and r["TIP"].decode("cp866") in ("Е", "Ц"))[:count]
    keys = []
    for r in live_records(table_path(folder, "ZEN/r_poz_c.dbf")):
        if key_of(r) not in rates:
            continue
        kod, rash = r["KOD"], r["RASH_6"]
        for i in range(len(kod) // 10):
            k = kod[i * 10:(i + 1) * 10]
            if not k.strip():
                break
            if consumption(rash[i * 6:(i + 1) * 6]) != 0 and upper(k) not in keys:
                keys.append(upper(k))
    intervals = live_records(table_path(folder, "r_potreb.dbf"))

    def price_type(key):
        letter, sbor, _ = parts(key)
        for row in intervals:
            low = row["SBOR"].decode("cp866").strip()
            high = row["SBOR_DO"].decode("cp866").strip()
            if row["TIP"].decode("cp866") == letter and int(low or 0) <= int(sbor or 0) <= int(high or 0):
                return row["TIP_CENA"].decode("cp866").strip()
        return ""

    growth = {}
    for r in every:
        growth.setdefault(key_of(r), []).append(r)
    width = len(every[0]["NAIM_W"])
    units = {r["KEI"]: r["ED_IZ_W"].decode("cp1251").strip() for r in live_records(table_path(folder, "Ei1.dbf"))}
    tables = {}
    out = []
    for kind, heading in HEADINGS:
        group = [k for k in keys if price_type(k) == kind]
        if not group:
            continue
        out.append("G\t" + heading)
        group.sort(key=lambda k: (parts(k)[0].encode("cp1251"), int(parts(k)[1] or 0), parts(k)[2]))
        for k in group:
            rows = sorted(growth[k], key=lambda r: "АБВГДЕЖЗИЙКЛМНОП".index(r["ROST"].decode("cp866")))
            joined = b""
            for r in rows:
                text = r["NAIM_W"].rstrip(b" ")
                joined += text + (b" " if len(text) < width else b"")
            code = display(k)[1:]
            if kind == "И":
                code = code.replace("-", "")
            table, first, second = PRICES[parts(k)[0]]
            if table not in tables:
                tables[table] = {key_of(r): r for r in live_records(table_path(folder, "ZEN/%s.dbf" % table))}
            p = tables[table][k]
            c1 = number(p[first])
            c2 = number(p[second]) if second else 0.0
            out.append("R\t%s\t%s\t%s\t%.2f\t%.2f" % (code, joined.rstrip(b" ").decode("cp1251"),
                                                     units.get(rows[-1]["KEI"], ""), c1, c2))
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
