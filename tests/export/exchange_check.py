"""Reads a collection's exchange tables back with python3-dbfread and compares
them with the base they came from: the rows of the collection (or of a
selection given as the expected row keys), the fields of the base table less
TIP and SBOR in order and widths, every name and unit key found in N and E,
and each name and unit text equal to the base's through the keys.

Usage: exchange_check.py BASE EXCHANGE STEM TIP_HEX SBOR_HEX UNITS PRICES [SELECT]
SELECT names the expected positions: "keys:FILE" (hex TABL POZ of each, one a
line), "ded:HEX,HEX..." (the contents nodes) or "red:HEX" (the packed edition);
without it every row of the collection is expected. Prints "ok" or the
differences, one a line."""

import glob
import os
import sys

import dbfread

base, exchange, stem, tip_hex, sbor_hex, units, prices = sys.argv[1:8]
select = sys.argv[8] if len(sys.argv) > 8 else ""
tip, sbor = bytes.fromhex(tip_hex), bytes.fromhex(sbor_hex)
problems = []


def find(folder, relative):
    """A file under the folder, found without regard to letter case."""
    path = folder
    for part in relative.split("/"):
        names = {n.lower(): n for n in os.listdir(path)}
        if part.lower() not in names:
            return None
        path = os.path.join(path, names[part.lower()])
    return path


def table(path):
    return dbfread.DBF(path, raw=True, ignore_missing_memofile=True)


def rows(path):
    return list(table(path))


def fields(path):
    return [(f.name, f.type, f.length) for f in table(path).fields]


def of_collection(records):
    return [r for r in records if r["TIP"] == tip and r["SBOR"].ljust(3) == sbor.ljust(3)]


def check_layout(letter, source):
    got = fields(os.path.join(exchange, letter + stem + ".dbf"))
    want = [f for f in fields(source) if f[0] not in ("TIP", "SBOR")]
    if got != want:
        problems.append(f"{letter}: fields {got} != {want}")


def texts_by_key(records, key, text_fields):
    """key -> the joined texts of its rows (in file order)."""
    out = {}
    for r in records:
        field = next((f for f in text_fields if f in r), None)
        out[r[key]] = out.get(r[key], b"") + (r[field].rstrip() if field else b"")
    return out


# Names and units of the base, by their keys.
n_poz = find(base, "n_poz.dbf")
base_names = {}


def name_text(r):
    """A row's name as text: NAIM in 866, else NAIM_W in 1251."""
    if "NAIM" in r and r["NAIM"].strip():
        return r["NAIM"].rstrip().decode("cp866")
    return r.get("NAIM_W", b"").rstrip().decode("cp1251")


def unit_text(r):
    if "ED_IZ" in r and r["ED_IZ"].strip():
        return r["ED_IZ"].rstrip().decode("cp866")
    return r.get("ED_IZ_W", b"").rstrip().decode("cp1251")


for r in sorted(rows(n_poz), key=lambda r: (r["KOD_NAIM"], r["ROST"])):
    base_names[r["KOD_NAIM"]] = base_names.get(r["KOD_NAIM"], "") + name_text(r)
unit_path = find(base, units)
base_units = {r["KEI"].rstrip(): unit_text(r) for r in rows(unit_path)}

n_path = os.path.join(exchange, "N" + stem + ".dbf")
e_path = os.path.join(exchange, "E" + stem + ".dbf")
new_names = {}
for r in rows(n_path):
    new_names[r["KOD_NAIM"]] = new_names.get(r["KOD_NAIM"], "") + name_text(r)
new_units = {r["KEI"].rstrip(): unit_text(r) for r in rows(e_path)}
if len(set(new_units.values())) != len(new_units):
    problems.append("E: a unit name twice")
if len(set(new_names.values())) != len(new_names):
    problems.append("N: a name text twice")


def same_name(where, old, new):
    if set(old) == {0xFE}:
        if set(new) != {0xFE}:
            problems.append(f"{where}: no name became {new!r}")
        return
    if old not in base_names:
        # Missing from the dictionary: reported by the run, "no name" here.
        if set(new) != {0xFE}:
            problems.append(f"{where}: a missing name became {new!r}")
        return
    if new_names.get(new) != base_names[old]:
        problems.append(f"{where}: name {new_names.get(new)!r} != {base_names[old]!r}")


def same_unit(where, old, new):
    old, new = old.rstrip(), new.rstrip()
    if old not in base_units:
        if new:
            problems.append(f"{where}: a missing unit became {new!r}")
        return
    if new_units.get(new) != base_units[old]:
        problems.append(f"{where}: unit {new_units.get(new)!r} != {base_units[old]!r}")


# Positions, in TIP+SBOR+TABL+POZ+ROST order.
o_source = find(base, "ZEN/o_poz.dbf")
check_layout("O", o_source)
src = sorted(of_collection(rows(o_source)), key=lambda r: (r["TABL"], r["POZ"], r["ROST"]))
if select.startswith("keys:"):
    wanted = {bytes.fromhex(line) for line in open(select[5:]).read().split()}
    src = [r for r in src if r["TABL"] + r["POZ"] in wanted]
    if len({(r["TABL"], r["POZ"]) for r in src}) != len(wanted):
        problems.append(f"O: {len(wanted)} positions asked, fewer in the base")
elif select.startswith("ded:"):
    nodes = {bytes.fromhex(h).ljust(8) for h in select[4:].split(",")}
    src = [r for r in src if r["DED"].ljust(8) in nodes]
elif select.startswith("red:"):
    src = [r for r in src if r["RED"] == bytes.fromhex(select[4:])]
got = rows(os.path.join(exchange, "O" + stem + ".dbf"))
if len(got) != len(src):
    problems.append(f"O: {len(got)} rows, the base {len(src)}")
for a, b in zip(src, got):
    where = "O " + (a["TABL"] + a["POZ"]).hex()
    if (a["TABL"], a["POZ"], a["ROST"]) != (b["TABL"], b["POZ"], b["ROST"]):
        problems.append(f"{where}: row order")
        break
    same_name(where, a["KOD_NAIM"], b["KOD_NAIM"])
    same_unit(where, a["KEI"], b["KEI"])
    for f in b:
        if f not in ("KOD_NAIM", "KEI", "ID", "DED") and b[f] != a[f]:
            problems.append(f"{where}: {f} {b[f]!r} != {a[f]!r}")
taken = {(r["TABL"], r["POZ"]) for r in src}

# Resource parts.
r_source = find(base, "ZEN/r_poz_c.dbf")
check_layout("R", r_source)
r_src = sorted([r for r in of_collection(rows(r_source)) if (r["TABL"], r["POZ"]) in taken],
               key=lambda r: (r["TABL"], r["POZ"]))
r_got = rows(os.path.join(exchange, "R" + stem + ".dbf"))
if len(r_got) != len(r_src):
    problems.append(f"R: {len(r_got)} rows, the base {len(r_src)}")
rash = next(f for f in ("RASH_1", "RASH_6", "RASH") if f in table(r_source).field_names)
slices = 1 if rash == "RASH_1" else 6
for a, b in zip(r_src, r_got):
    if "R_KEI" not in a:
        break
    width = len(a["R_KEI"]) // slices
    for i in range(slices):
        same_unit("R " + (a["TABL"] + a["POZ"]).hex(), a["R_KEI"][i * width:(i + 1) * width],
                  b["R_KEI"][i * width:(i + 1) * width])
    if b["KOD"] != a["KOD"]:
        problems.append("R: KOD changed")

# Prices of the collection's kind, every field as stored.
z_source = find(base, prices)
check_layout("Z", z_source)
z_src = sorted([r for r in of_collection(rows(z_source)) if (r["TABL"], r["POZ"]) in taken],
               key=lambda r: (r["TABL"], r["POZ"]))
z_got = rows(os.path.join(exchange, "Z" + stem + ".dbf"))
if [dict((k, v) for k, v in r.items() if k not in ("TIP", "SBOR")) for r in z_src] != [dict(r) for r in z_got]:
    problems.append(f"Z: {len(z_got)} rows, the base {len(z_src)}, or their fields differ")
if not src:
    problems.append("the collection has no positions")
print("ok" if not problems else "\n".join(problems[:20]))
