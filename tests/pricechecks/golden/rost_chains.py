"""Writes the golden protocols of the growth-letter chain check ("змейка") of
o_poz.dbf, n_poz.dbf, n_knig.dbf and n_tabl.dbf from demo base G (seed 7,
--plant-faults), read from the files' bytes apart from the program:

  /usr/bin/python3 rost_chains.py <base folder> <out folder>

Every live first row (ROST "А"), in record order, opens the run of its name
key (positions TIP SBOR TABL POZ, contents and book TIP SBOR TABL, the
dictionary KOD_NAIM): the live rows of the key with ROST "А" to "Я" in the
order of the key's tag (ROST, then record number). The k-th row of the run
must stand at the first row's record number plus k; every other is listed:
"Код <code> (позиция <record>) с ростом <letter> оторван", the dictionary's
"Позиция <record> "<name>" с ростом <letter> оторвана". A contents key of
blanks is passed over. The lines are numbered from 1 under the heading and an
empty line, 1251 with CR LF.
"""

import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "acceptance"))
from basefiles import norm_code_g, table_path, unpack  # noqa: E402

FIRST = "А".encode("cp866")
LAST = "Я".encode("cp866")
RESOURCE_KINDS = {c.encode("cp866") for c in "СХЗ"}


def records(path):
    """(record number from 1, raw record) of every live record."""
    # Read from the file's bytes: dbfread numbers the live records alone.
    out = []
    with open(path, "rb") as f:
        data = f.read()
    count, header, length = struct.unpack_from("<IHH", data, 4)
    fields, offset, at = [], 1, 32
    while data[at] != 0x0D:
        name = data[at:at + 11].split(b"\0")[0].decode("ascii")
        size = data[at + 16]
        fields.append((name, offset, size))
        offset += size
        at += 32
    for i in range(count):
        start = header + i * length
        if data[start] != 0x20:
            continue
        out.append((i + 1, {n: data[start + o:start + o + s] for n, o, s in fields}))
    return out


def code(key):
    """The display code: a resource (С, Х, З) by collection and position, else as a norm."""
    if key[0:1] in RESOURCE_KINDS and len(key) == 10:
        return (key[0:1].decode("cp866") + unpack(key[1:4]).strip() + "-" + unpack(key[7:9]).strip() +
                key[9:10].decode("cp866").strip())
    return norm_code_g(key)


def check(path, kind):
    rows = records(path)
    if kind == "positions":
        fields = ("TIP", "SBOR", "TABL", "POZ")
    elif kind == "dictionary":
        fields = ("KOD_NAIM",)
    else:
        fields = ("TIP", "SBOR", "TABL")
    keyed = {}
    for number, r in rows:
        keyed.setdefault(b"".join(r[f] for f in fields), []).append((r["ROST"], number, r))
    lines = []
    for number, r in rows:
        if r["ROST"] != FIRST:
            continue
        key = b"".join(r[f] for f in fields)
        if kind == "contents" and not key.strip():
            continue
        run = sorted((x for x in keyed[key] if FIRST <= x[0] <= LAST), key=lambda x: (x[0], x[1]))
        r0 = run[0][1]
        for k, (rost, recno, row) in enumerate(run[1:], start=1):
            if recno == r0 + k:
                continue
            letter = rost.decode("cp866")
            if kind == "dictionary":
                lines.append('Позиция %d "%s" с ростом %s оторвана' %
                             (recno, row["NAIM_W"].decode("cp1251").strip(), letter))
            else:
                lines.append("Код %s (позиция %d) с ростом %s оторван" % (code(key), recno, letter))
    return lines


def main(folder, out):
    for name, relative, kind in (("o_poz", "ZEN/o_poz.dbf", "positions"), ("n_poz", "n_poz.dbf", "dictionary"),
                                 ("n_knig", "ZEN/n_knig.dbf", "contents"), ("n_tabl", "ZEN/n_tabl.dbf", "contents")):
        lines = check(table_path(folder, relative), kind)
        heading = "Протокол проверки \"змейки\" (рост А,Б,В,...) в наименованиях файла " + os.path.basename(
            table_path(folder, relative))
        text = heading + "\r\n\r\n" + "".join("%d: %s\r\n" % (i + 1, line) for i, line in enumerate(lines))
        with open(os.path.join(out, "rost_%s.txt" % name), "wb") as f:
            f.write(text.encode("cp1251"))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
