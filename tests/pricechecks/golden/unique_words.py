"""Writes the golden unique-words file of demo base G (seed 7, --plant-faults),
read with python3-dbfread apart from the program:

  /usr/bin/python3 unique_words.py <base folder> <out file>

The names are those of the first rows (ROST "А") of o_poz.dbf in record
order, as unique_names.py builds them (dictionary part, a blank and the own
part, each trimmed; the own part alone when KOD_NAIM is FE FE FE). Each name is
cut at blanks, tabs and line feeds; every word not yet listed (exactly: case
and punctuation count) is appended. One word a line, 1251 with CR LF.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "acceptance"))
from basefiles import live_records, table_path  # noqa: E402
from unique_names import LETTERS, NO_PART, joined, key  # noqa: E402


def main(folder, out):
    rows = live_records(table_path(folder, "ZEN/o_poz.dbf"))
    own = {}
    for r in rows:
        own.setdefault(key(r), []).append(r)
    names = {}
    for r in live_records(table_path(folder, "n_poz.dbf")):
        names.setdefault(r["KOD_NAIM"], []).append(r)
    words, seen = [], set()
    for r in rows:
        if r["ROST"] != LETTERS[0]:
            continue
        text = joined(own[key(r)], 100)
        if r["KOD_NAIM"] == NO_PART:
            name = text
        else:
            common = joined(names.get(r["KOD_NAIM"], []), 80) if r["KOD_NAIM"].strip() else ""
            name = common + " " + text
        for word in name.replace("\t", " ").replace("\n", " ").split(" "):
            word = word.strip()
            if word and word not in seen:
                seen.add(word)
                words.append(word)
    with open(out, "wb") as f:
        f.write("".join(w + "\r\n" for w in words).encode("cp1251"))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
