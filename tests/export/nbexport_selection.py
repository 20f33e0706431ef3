"""Works out, with python3-dbfread, which positions a whole-base export picks
from a base's ZEN folder, and the texts of one position's record.

Usage: nbexport_selection.py ZEN_FOLDER CURRENT_KEY_HEX
Prints one line per range and kind: "range kind hexkey,hexkey,..." with the
main rows ("А") of o_poz.dbf in the order of their stored keys (TIP, SBOR,
TABL, POZ as bytes), basket and requested positions left out; then the lines
"book=", "table=", "name=", "composition=" for the current position."""

import sys

import dbfread

RESOURCE = "СХПЖЗ"
RATE = "ЕЦРКУЭБТ"
ROST_A = "А".encode("cp866")
LETTERS = [bytes([b]).decode("cp1251") for b in range(0xC0, 0x100)]  # А..я

folder, current_hex = sys.argv[1:3]
current = bytes.fromhex(current_hex)


def rows(name):
    return list(dbfread.DBF(folder + "/" + name, raw=True))


def key_of(r, *fields):
    widths = {"TIP": 1, "SBOR": 3, "TABL": 3, "POZ": 3}
    return b"".join(r[f][: widths[f]].ljust(widths[f], b" ") for f in fields)


positions = {}
for r in rows("o_poz.dbf"):
    if r["ROST"].rstrip(b" ") != ROST_A:
        continue
    status = r["STATUS"].decode("cp866").strip()
    if status in ("К", "З"):
        continue
    positions[key_of(r, "TIP", "SBOR", "TABL", "POZ")] = r

# Resources and resource prices: the labour, material and machine letters.
kinds = [lambda t: t in RATE, lambda t: t in RATE, lambda t: t in "ЗСХ", lambda t: t in "ЗСХ", lambda t: t == "Х"]
ranges = {
    0: lambda k, t: True,
    1: lambda k, t: k[:4] == current[:4],
    4: lambda k, t: k == current,
    5: lambda k, t: t in RATE,
    6: lambda k, t: t in RESOURCE,
}
for rng, keeps in ranges.items():
    for kind, kind_keeps in enumerate(kinds):
        keys = [k for k in sorted(positions) if keeps(k, k[:1].decode("cp866")) and kind_keeps(k[:1].decode("cp866"))]
        print(rng, kind, ",".join(k.hex() for k in keys))


def joined(name, fields, key):
    """The name of key: the slices of rows А, Б, ... in letter order; a slice
    shorter than its field is followed by one blank."""
    slices = {}
    for r in rows(name):
        if key_of(r, *fields) != key:
            continue
        letter = r["ROST"].rstrip(b" ").decode("cp866")
        if letter not in LETTERS:
            continue
        w = r.get("NAIM_W", b"").rstrip(b" ")
        text, width = (w.decode("cp1251"), len(r["NAIM_W"])) if w else (r["NAIM"].rstrip(b" ").decode("cp866"), len(r["NAIM"]))
        slices[LETTERS.index(letter)] = (text, width)
    out = ""
    for i in range(len(LETTERS)):
        if i not in slices:
            break
        text, width = slices[i]
        out += text + (" " if len(text) < width else "")
    return out.strip()


print("book=" + joined("n_knig.dbf", ("TIP", "SBOR"), current[:4]))
print("table=" + joined("n_tabl.dbf", ("TIP", "SBOR", "TABL"), current[:7]))
print("name=" + joined("o_poz.dbf", ("TIP", "SBOR", "TABL", "POZ"), current))
print("composition=" + joined("sostav.dbf", ("TIP", "SBOR", "TABL"), current[:7]))
