"""Reads a collection back with python3-dbfread from the base it was exported
from (SOURCE) and the base of the same kind it was loaded into (TARGET), and
compares them record by record in every field the exchange carries: the
collection's rows of o_poz, r_poz_c, the price files z_poz_*, resursy,
Resursy0, sostav, n_tabl and n_knig. A field both bases have is compared as
stored bytes (blanks and NULs at the end aside), but:
- KOD_NAIM by the texts of its name rows (NAIM, NAIM_W of n_poz, in ROST order),
- KEI and the unit keys *_KEI by the unit's name in the base's units table,
- KEI_1, KEI_2 of n_tabl by their names in Ei_1.dbf, Ei_2.dbf (kind M: as stored),
  a key a base's table does not hold (the generator's "!") being no unit,
- ID and DED (the binding into the contents, which the load leaves to the
  base with "Не загружать поля с оглавлениями") are not compared.
Rows are compared as lists sorted by their key fields.

Usage: moved_collection_check.py SOURCE TARGET KIND TIP_HEX SBOR_HEX
Prints "ok ROWS MAPPED" (rows compared; fields whose stored keys differ between
the bases but mean the same), or the differences, one a line."""

import os
import sys

import dbfread

source, target, kind, tip_hex, sbor_hex = sys.argv[1:6]
key = bytes.fromhex(tip_hex)[:1] + bytes.fromhex(sbor_hex).rstrip(b" ").ljust(3, b" ")
problems = []
mapped = 0


def find(folder, relative):
    path = folder
    for part in relative.split("/"):
        if not os.path.isdir(path):
            return None
        names = {n.lower(): n for n in os.listdir(path)}
        if part.lower() not in names:
            return None
        path = os.path.join(path, names[part.lower()])
    return path


def rows(path):
    return [dict(r) for r in dbfread.DBF(path, raw=True, ignore_missing_memofile=True)]


def clean(value):
    return value.rstrip(b" \0") if isinstance(value, bytes) else value


def units(base):
    """KEI -> unit name, from the base's own units table or the dictionaries'."""
    name = "EI2.dbf" if kind == "M" else "EI1.dbf"
    path = find(base, name) or find(os.path.join(base, "..", ".."), "SM_D/DOP/" + name)
    by = {}
    for r in rows(path):
        text = r.get("ED_IZ_W")
        text = text.decode("cp1251") if text is not None else r["ED_IZ"].decode("cp866")
        by.setdefault(clean(r["KEI"]), text.strip())
    return by


def table_units(base, name):
    path = find(base, name)
    if not path:
        return {}
    return {clean(r["KEI"]): (r.get("ED_IZ_W") or r.get("ED_IZ") or b"").rstrip() for r in rows(path)}


def names(base):
    by = {}
    for r in rows(find(base, "n_poz.dbf")):
        by.setdefault(r["KOD_NAIM"], {}).setdefault(r["ROST"], (clean(r.get("NAIM", b"")), clean(r.get("NAIM_W", b""))))
    return {k: tuple(v[x] for x in sorted(v)) for k, v in by.items()}


class Base:
    def __init__(self, folder):
        self.folder = folder
        self.units = units(folder)
        self.names = names(folder)
        self.ei = {"KEI_1": table_units(folder, "Ei_1.dbf"), "KEI_2": table_units(folder, "Ei_2.dbf")}


def meaning(base, table, field, value):
    """The value as both bases can agree on it."""
    v = clean(value)
    if field == "KOD_NAIM":
        return ("name", base.names.get(value, ("?", v)) if set(value) != {0xFE} else "none")
    # A key the base's table does not hold names no unit (the generator's "!").
    if field == "KEI" or field.endswith("_KEI"):
        return ("unit", base.units.get(v, ""))
    if table == "zen/n_tabl.dbf" and field in ("KEI_1", "KEI_2") and kind != "M":
        return ("table unit", base.ei[field].get(v, ""))
    return v


SKIPPED = {"ID", "DED"}


def collection_rows(base, table):
    path = find(base.folder, table)
    if not path:
        return None, []
    out = []
    for r in rows(path):
        if r["TIP"][:1] + r["SBOR"].rstrip(b" ").ljust(3, b" ") != key:
            continue
        out.append(r)
    return path, out


def order(r):
    return tuple(clean(r.get(f, b"")) for f in ("TABL", "POZ", "NORM", "ROST"))


src, tgt = Base(source), Base(target)
tables = ["ZEN/o_poz.dbf", "ZEN/r_poz_c.dbf", "resursy.dbf", "Resursy0.dbf", "ZEN/sostav.dbf", "ZEN/n_tabl.dbf",
          "ZEN/n_knig.dbf"]
zen = find(source, "ZEN")
tables += ["ZEN/" + n for n in sorted(os.listdir(zen)) if n.lower().startswith("z_poz_") and n.lower().endswith(".dbf")]
compared = 0
for table in tables:
    source_path, a = collection_rows(src, table)
    target_path, b = collection_rows(tgt, table)
    if source_path is None or target_path is None:
        continue
    common = [f for f in a[0].keys() if f in b[0]] if a and b else []
    if len(a) != len(b):
        problems.append(f"{table}: {len(b)} rows loaded, {len(a)} in the source")
        continue
    for x, y in zip(sorted(a, key=order), sorted(b, key=order)):
        compared += 1
        for f in common:
            if f in SKIPPED:
                continue
            mx, my = meaning(src, table.lower(), f, x[f]), meaning(tgt, table.lower(), f, y[f])
            if mx != my:
                problems.append(f"{table} {order(x)} {f}: {mx!r} in the source, {my!r} loaded")
            elif clean(x[f]) != clean(y[f]):
                mapped += 1
print("\n".join(problems[:40]) if problems else f"ok {compared} {mapped}")
