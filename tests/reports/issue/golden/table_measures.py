"""The measure of every table node of a base, read from its tables with
python3-dbfread apart from the program:

    /usr/bin/python3 table_measures.py BASE_FOLDER

One line a table node (VID "T", the node's first row, ROST "А"), its ID
without trailing blanks:
"<ID in hex>\t<measure>". The measure is the multiplicity 10 ** KEI_0 (none
when KEI_0 is 0), the unit of KEI_1 in ei_1.dbf and the extension of KEI_2 in
ei_2.dbf (ED_IZ_W, else ED_IZ; then ED_IZ2_W or ED_IZ2 when held), joined by
blanks, trailing blanks cut: "1000 м3 грунта".
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "acceptance"))
from basefiles import live_records, table_path, unpack  # noqa: E402


def names(folder, table):
    out = {}
    for r in live_records(table_path(folder, table)):
        text = ""
        for wide, narrow in (("ED_IZ_W", "ED_IZ"), ("ED_IZ2_W", "ED_IZ2")):
            if wide in r:
                text += r[wide].decode("cp1251").rstrip(" ")
            elif narrow in r:
                text += r[narrow].decode("cp866").rstrip(" ")
        out.setdefault(r["KEI"], text)
    return out


def main():
    folder = sys.argv[1]
    units, extensions = names(folder, "ei_1.dbf"), names(folder, "ei_2.dbf")
    first = "А".encode("cp866")
    for r in live_records(table_path(folder, "ZEN/n_tabl.dbf")):
        if r["ROST"] != first or r["VID"].strip() != b"T":
            continue
        exponent = unpack(r["KEI_0"]).strip()
        text = str(10 ** int(exponent)) if exponent and int(exponent) > 0 else ""
        for part in (units.get(r["KEI_1"]), extensions.get(r["KEI_2"])):
            if part is not None:
                text += " " + part
        print("%s\t%s" % (r["ID"].rstrip(b" ").hex(), text.rstrip(" ").lstrip(" ")))


if __name__ == "__main__":
    main()
