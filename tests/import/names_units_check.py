"""Checks a load of a collection's names and units with python3-dbfread,
against the tables before the load (copies), the tables after it and the
exchange tables.

Usage: names_units_check.py BEFORE_NAMES AFTER_NAMES EXCHANGE_N BEFORE_UNITS
AFTER_UNITS EXCHANGE_E MAP
MAP holds one line a key: "N|E OLD_HEX NEW_HEX". Prints "ok reused=R new=M
units_reused=R units_new=M", or the differences, one a line."""

import sys

import dbfread

before_n, after_n, exch_n, before_e, after_e, exch_e, map_path = sys.argv[1:8]
problems = []


def rows(path):
    return list(dbfread.DBF(path, raw=True))


def unpack(b):
    """The number of a packed key: two characters a byte, 1 blank, 5..14 digits."""
    out = ""
    for byte in b:
        for nib in (byte >> 4, byte & 15):
            out += "0123456789"[nib - 5] if 5 <= nib <= 14 else " "
    return int(out.strip() or "0")


def names(path):
    """key -> texts of its rows in ROST order (a repeated letter once)."""
    by = {}
    for r in rows(path):
        by.setdefault(r["KOD_NAIM"], {}).setdefault(r["ROST"], r["NAIM"].rstrip(b" \0"))
    return {k: [v[x] for x in sorted(v)] for k, v in by.items()}


maps = {"N": {}, "E": {}}
for line in open(map_path):
    kind, old, new = line.split()
    strip = (lambda b: b.rstrip(b" ")) if kind == "E" else (lambda b: b)
    maps[kind][strip(bytes.fromhex(old))] = strip(bytes.fromhex(new))

before, after, exch = names(before_n), names(after_n), names(exch_n)
width = len(next(iter(before)))
highest = max(unpack(k) for k in before if set(k) != {0xFE})
reused = new = 0
new_numbers = []
added = 0
for key, texts in exch.items():
    got = maps["N"].get(key)
    if got is None:
        problems.append(f"name {key.hex()} not mapped")
        continue
    if set(key) == {0xFE}:
        if got != b"\xfe" * width:
            problems.append(f"no-name marker mapped to {got.hex()}")
        continue
    if after.get(got) != texts:
        problems.append(f"name {key.hex()} -> {got.hex()}: {after.get(got)} != {texts}")
    equal = [k for k, t in before.items() if t == texts]
    if equal:
        reused += 1
        if got not in equal:
            problems.append(f"name {key.hex()} has base key(s) {[k.hex() for k in equal]}, got {got.hex()}")
    else:
        new += 1
        added += len(texts)
        if got in before:
            problems.append(f"new name {key.hex()} took the base key {got.hex()}")
        new_numbers.append(unpack(got))
if sorted(new_numbers) != list(range(highest + 1, highest + 1 + len(new_numbers))):
    problems.append(f"new keys {sorted(new_numbers)} after {highest}")
# Every field of the pair the base has: a new name's NAIM_W is the exchange's
# (or its NAIM in 1251 when the exchange has none), row by row.
after_rows = rows(after_n)
if not after_rows or "NAIM_W" not in after_rows[0]:
    problems.append("the base's names have no NAIM_W")
else:
    exch_rows = rows(exch_n)
    ansi = {}
    for r in exch_rows:
        text = r.get("NAIM_W", b"").rstrip(b" \0") or r["NAIM"].decode("cp866").encode("cp1251")
        ansi.setdefault((maps["N"].get(r["KOD_NAIM"]), r["ROST"]), text.rstrip(b" \0"))
    for r in after_rows:
        if r["KOD_NAIM"] in before or set(r["KOD_NAIM"]) == {0xFE}:
            continue
        want = ansi.get((r["KOD_NAIM"], r["ROST"]))
        if r["NAIM_W"].rstrip(b" \0") != want:
            problems.append(f"name {r['KOD_NAIM'].hex()} {r['ROST']!r}: NAIM_W {r['NAIM_W']!r} != {want!r}")
if len(after_rows) != len(rows(before_n)) + added:
    problems.append(f"n_poz rows {len(rows(after_n))} != {len(rows(before_n))} + {added}")


def unit_names(path):
    return [(r["KEI"].rstrip(b" "), r["ED_IZ_W"].decode("cp1251").strip()) for r in rows(path)]


before_u, after_u = unit_names(before_e), dict(unit_names(after_e))
first = {}
for k, n in before_u:
    first.setdefault(n, k)
u_reused = u_new = 0
for r in rows(exch_e):
    name = r["ED_IZ_W"].decode("cp1251").strip()
    got = maps["E"].get(r["KEI"].rstrip(b" "))
    if got is None:
        problems.append(f"unit {r['KEI'].hex()} not mapped")
    elif name in first:
        u_reused += 1
        if got != first[name]:
            problems.append(f"unit {name} -> {got.hex()}, the base has {first[name].hex()}")
    else:
        u_new += 1
        if got in dict(before_u) or after_u.get(got) != name:
            problems.append(f"new unit {name} -> {got.hex()} ({after_u.get(got)})")
if len(after_u) != len(before_u) + u_new:
    problems.append(f"units {len(after_u)} != {len(before_u)} + {u_new}")

print("\n".join(problems) if problems else f"ok reused={reused} new={new} units_reused={u_reused} units_new={u_new}")
