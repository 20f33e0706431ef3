#!/usr/bin/python3
"""The protocols of the replacement of a resource across a collection and of its
deletion from the base, read with dbfread (not our engine) from demo base G:
    kalmora-mkbase --out DIR --seed 7 --kind G \
        --stored-prices tests/pricing/golden/golden_G.txt
    change_resurs.py DIR/NB/DEMO_G OUT-FOLDER
It writes replace_collection.txt (С101-0001 by С101-0002 in Е01) and
delete_base.txt (С101-0003 from every norm), UTF-8, one line a slot.

The walk goes over the norms in key order (TIP, SBOR, TABL, POZ as stored),
each norm's resource rows in file order, each row's six slots in turn; a slot
holds the code in either letter case, and a replacement keeps the slot's case."""
import os
import sys

import dbfread

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "acceptance"))
import basefiles  # noqa: E402  (the packed codes of kind "G", apart from the engine)


def slots(base):
    rows = list(dbfread.DBF(os.path.join(base, "ZEN", "r_poz_c.dbf"), raw=True))
    keyed = []
    for n, r in enumerate(rows):
        key = r["TIP"].ljust(1) + r["SBOR"].ljust(3) + r["TABL"].ljust(3) + r["POZ"].ljust(3)
        kod = r["KOD"].ljust(60)
        for s in range(6):
            keyed.append((key, n, s, kod[s * 10:s * 10 + 10]))
    keyed.sort(key=lambda t: (t[0], t[1], t[2]))
    return keyed


def cased(code, letter_byte):
    """The code with the letter as the slot stores it."""
    return letter_byte.decode("cp866") + code[1:]


def protocol(base, old, new, collection):
    upper = basefiles.resource_key_g(old[0].upper() + old[1:])
    lower = basefiles.resource_key_g(old[0].lower() + old[1:])
    lines = []
    for key, _, _, slot in slots(base):
        norm = basefiles.norm_code_g(key)
        if collection and not norm.startswith(collection):
            continue
        if slot not in (upper, lower):
            continue
        was = cased(old, slot[0:1])
        if new:
            lines.append(f"{len(lines) + 1}: В расценке {norm} ресурс {was} заменен на {cased(new, slot[0:1])}")
        else:
            lines.append(f"{len(lines) + 1}: В расценке {norm} ресурс {was} удален")
    return lines


def main(base, out):
    for name, old, new, collection in (("replace_collection.txt", "С101-0001", "С101-0002", "Е01"),
                                       ("delete_base.txt", "С101-0003", "", "")):
        lines = protocol(base, old, new, collection)
        with open(os.path.join(out, name), "w", encoding="utf-8", newline="\n") as f:
            f.write("".join(line + "\n" for line in lines))
        print(name, len(lines))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
