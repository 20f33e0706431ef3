"""Reads the book and side tables of a collection's unloading back with
python3-dbfread and compares them with the base: K (the collection's row of
n_knig.dbf, then its tables of n_tabl.dbf, in TABL order), S (its work
compositions), A and B (the units its tables name), M and U..Q (its rows of
resursy0.dbf and of the UKRUP tables, where the base has them), and T (each
table's units text, worked out here from o_poz.dbf and the units table).

Usage: exchange_book_check.py BASE EXCHANGE STEM TIP_HEX SBOR_HEX KIND UNITS
Prints "ok" or the differences, one a line."""

import os
import re
import sys

import dbfread

base, exchange, stem, tip_hex, sbor_hex, kind, units = sys.argv[1:8]
tip, sbor = bytes.fromhex(tip_hex), bytes.fromhex(sbor_hex)
problems = []
ROST_A = "А".encode("cp866")


def find(folder, relative):
    path = folder
    for part in relative.split("/"):
        names = {n.lower(): n for n in os.listdir(path)}
        if part.lower() not in names:
            return None
        path = os.path.join(path, names[part.lower()])
    return path


def rows(path):
    return [dict(r) for r in dbfread.DBF(path, raw=True, ignore_missing_memofile=True)]


def fields(path):
    return [(f.name, f.type, f.length) for f in dbfread.DBF(path, raw=True).fields]


def mine(r):
    return r["TIP"] == tip and r["SBOR"].ljust(3) == sbor.ljust(3)


def without_key(r):
    return {k: v for k, v in r.items() if k not in ("TIP", "SBOR")}


def exchange_file(letter):
    return os.path.join(exchange, letter + stem + ".dbf")


def same_rows(letter, want):
    path = exchange_file(letter)
    if not os.path.exists(path):
        problems.append(f"{letter}: no file")
        return
    got = rows(path)
    if got != want:
        problems.append(f"{letter}: {len(got)} rows, {len(want)} expected, or their fields differ")


# K: the collection's row (the fields K has), then its tables by TABL.
tabl_path = find(base, "ZEN/n_tabl.dbf")
k_fields = [f for f in fields(tabl_path) if f[0] not in ("TIP", "SBOR")]
if fields(exchange_file("K")) != k_fields:
    problems.append("K: fields")
names = [f[0] for f in k_fields]
knig = next((r for r in rows(find(base, "ZEN/n_knig.dbf")) if mine(r)), None)
widths = {f[0]: f[2] for f in k_fields}
want = []
if knig:
    want.append({n: knig[n].ljust(widths[n]) if n in knig else b" " * widths[n] for n in names})
# The book's row first whatever its TABL (blank, above the packed codes of kind M).
want += sorted((without_key(r) for r in rows(tabl_path) if mine(r)), key=lambda r: r["TABL"])
got_k = rows(exchange_file("K"))


def unit_names_of(path):
    field = "ED_IZ_W" if "ED_IZ_W" in dbfread.DBF(path).field_names else "ED_IZ"
    return {r["KEI"].rstrip(): r[field].rstrip() for r in rows(path)}


# A table's unit (KEI) is written in the numbering of the E table: the same unit by name;
# a key the base's units table lacks names no unit and is written empty.
base_units, exchange_units = unit_names_of(find(base, units) or find(base, "../../SM_D/DOP/" + units)), \
    unit_names_of(exchange_file("E"))
for r in want[1:]:
    if "KEI" in r:
        r["KEI"] = base_units.get(r["KEI"].rstrip(), b"")
for r in got_k[1:]:
    if "KEI" in r:
        k = r["KEI"].rstrip()
        r["KEI"] = exchange_units.get(k, b"not in E: " + k) if k else b""
if [r["TABL"] for r in got_k] != [r["TABL"] for r in want] or got_k[1:] != want[1:]:
    problems.append(f"K: {len(got_k)} rows, {len(want)} expected, or their fields differ")

# S: the work compositions of the collection, by TABL, NORM, ROST.
sostav = [r for r in rows(find(base, "ZEN/sostav.dbf")) if mine(r)]
sostav.sort(key=lambda r: (r["TABL"], r["NORM"], r["ROST"]))
# Kind "4": a part (its stem ends in the part letter's Latin look-alike) takes
# the compositions of its own tables, those whose TABL begins with the letter.
if kind == "4" and stem[-1].isalpha():
    look_alikes = dict(zip("EGPRKCLYXZMABT", "ЕЖПРКСЗУХЦМЭБТ"))
    letter = look_alikes.get(stem[-1].upper(), stem[-1]).encode("cp866")
    sostav = [r for r in sostav if r["TABL"][:1] == letter]
same_rows("S", [without_key(r) for r in sostav])

# A and B: the units the base rows of the tables name, once each, in the order first named.
if kind != "M":
    for letter, field, table in (("A", "KEI_1", "Ei_1.dbf"), ("B", "KEI_2", "Ei_2.dbf")):
        named = []
        for r in got_k:
            value = r.get(field, b"")
            if r.get("ROST", b"").startswith(ROST_A) and value.strip() and value not in (b"17", b"4369") \
                    and value not in named:
                named.append(value)
        source = {r["KEI"]: r for r in rows(find(base, table))}
        same_rows(letter, [source[k] for k in named if k in source])
elif os.path.exists(exchange_file("A")):
    problems.append("A: kind M has none")

# M and U..Q: the collection's rows of each side table the base has, by TABL, POZ.
for letter, relative in (("M", "resursy0.dbf"), ("U", "UKRUP/limit.dbf"), ("V", "UKRUP/ncs_f02_cena_nb.dbf"),
                         ("W", "UKRUP/ncs_f02_nb.dbf"), ("X", "UKRUP/oborud.dbf"), ("Y", "UKRUP/prochie.dbf"),
                         ("Q", "UKRUP/ResDeltK.dbf")):
    source = find(base, relative)
    if source is None:
        if os.path.exists(exchange_file(letter)):
            problems.append(f"{letter}: a file without its base table")
        continue
    if letter == "M":
        continue  # its unit keys are renumbered (the references step)
    same_rows(letter, [without_key(r) for r in sorted((r for r in rows(source) if mine(r)),
                                                      key=lambda r: (r["TABL"], r["POZ"]))])

# T: a row a table; the units of its norms in natural order of their codes.
unit_path = find(base, units)
unit_field = "ED_IZ_W" if "ED_IZ_W" in dbfread.DBF(unit_path).field_names else "ED_IZ"
unit_names = {r["KEI"].rstrip(): r[unit_field].rstrip().decode("cp1251" if unit_field == "ED_IZ_W" else "cp866")
              for r in rows(unit_path)}


DIGITS = {1: " ", 3: "-", 4: "."}
DIGITS.update({5 + d: str(d) for d in range(10)})


def number(poz):
    """The norm number of a stored POZ: four characters packed in two bytes and a suffix byte."""
    text = "".join(DIGITS.get(b >> 4, "?") + DIGITS.get(b & 15, "?") for b in poz[:2])
    return text.strip() + poz[2:3].decode("cp866").strip()


def natural(code):
    return [(0, int(p), "") if p.isdigit() else (1, 0, p) for p in re.split(r"(\d+)", code) if p]


def text_of(entries):
    if len(entries) == 1:
        return unit_names.get(entries[0][0], "")
    out = []
    for key, groups in entries:
        one = len(groups) == 1 and len(groups[0]) == 1
        shown = [", ".join(g) if len(g) <= 2 else g[0] + "-" + g[-1] for g in groups]
        out.append(unit_names.get(key, " ") + (" (норма " if one else " (нормы ") + ", ".join(shown) + ")")
    return ", ".join(out)


t_path = exchange_file("T")
got_t = [(r["TABL"], (r["NAIM_1_W"].rstrip() + r["NAIM_2_W"].rstrip()).decode("cp1251")) for r in rows(t_path)]
if kind == "G":
    positions = {}
    for r in rows(find(base, "ZEN/o_poz.dbf")):
        if mine(r) and r["ROST"] == ROST_A:
            positions[(r["TABL"], r["POZ"])] = r["KEI"].rstrip()
    # Codes of kind G norms: the section and subtable from TABL, the number from POZ.
    by_table = {}
    for (tabl, poz), key in positions.items():
        by_table.setdefault(tabl, []).append((poz, key))
    if len(got_t) != len(by_table):
        problems.append(f"T: {len(got_t)} rows, {len(by_table)} tables")
    for tabl, text in got_t:
        if tabl not in by_table:
            problems.append(f"T: table {tabl.hex()} not of the collection")
            continue
        # The norms in natural order of their numbers, a unit's groups its runs.
        norms = sorted(((number(poz), key) for poz, key in by_table[tabl]), key=lambda n: natural(n[0]))
        entries, previous = [], None
        for num, key in norms:
            entry = next((e for e in entries if e[0] == key), None)
            if entry is None:
                entries.append((key, [[num]]))
            elif key == previous:
                entry[1][-1].append(num)
            else:
                entry[1].append([num])
            previous = key
        if text != text_of(entries):
            problems.append(f"T: table {tabl.hex()}: {text!r} != {text_of(entries)!r}")
print("ok" if not problems else "\n".join(problems[:20]))
