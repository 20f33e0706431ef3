"""The resource rows that no rate uses, worked out from the tables of a base
of kind "G" alone (python3-dbfread through the acceptance suite's reader):

    /usr/bin/python3 unrelated_resources.py BASE_FOLDER

One line a row, sorted: the table (o_poz, z_poz_c, z_poz_l, z_poz_x or
z_poz_p), a tab and the row's key TIP SBOR TABL POZ in hexadecimal with the
type letter upper-cased in code page 866. A row counts when its TIP is one of
С, П, Х, З in either case and its key is named by no ten-byte slot of
ZEN/r_poz_c.dbf (first letter upper-cased), no row of UKRUP/Oborud.dbf
(TIP_R SBOR_R TABL_R POZ_R) and no KOD_R of UKRUP/prochie.dbf. A KOD_R names a
row when it reads as the row's display code, blanks and letter case aside.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "checks", "golden"))
import rate_checks as rc  # noqa: E402

b = rc.b


def normalised(text):
    return "".join(c.upper() for c in text if not c.isspace())


def optional(folder, relative):
    try:
        return b.live_records(b.table_path(folder, relative))
    except (KeyError, FileNotFoundError):
        return []


def unrelated(folder):
    """The lines described above, sorted."""
    used = set()
    for r in b.live_records(b.table_path(folder, "ZEN/r_poz_c.dbf")):
        kod = r["KOD"].ljust(60)
        for i in range(6):
            used.add(rc.upper_key(kod[10 * i:10 * i + 10]))
    for r in optional(folder, "UKRUP/Oborud.dbf"):
        if len(r["TIP_R"].rstrip(b" ")) == 1:
            used.add(rc.upper_key(r["TIP_R"] + r["SBOR_R"].ljust(3) + r["TABL_R"].ljust(3) + r["POZ_R"].ljust(3)))
    named = {normalised(r["KOD_R"].decode("cp866")) for r in optional(folder, "UKRUP/prochie.dbf")}
    lines = []
    for table in ("o_poz", "z_poz_c", "z_poz_l", "z_poz_x", "z_poz_p"):
        for r in b.live_records(b.table_path(folder, "ZEN/" + table + ".dbf")):
            tip = r["TIP"].rstrip(b" ")
            if len(tip) != 1 or tip.decode("cp866").upper() not in "СПХЗ":
                continue
            key = rc.upper_key(r["TIP"][:1] + r["SBOR"].ljust(3) + r["TABL"].ljust(3) + r["POZ"].ljust(3))
            if key in used or normalised(rc.display(key)) in named:
                continue
            lines.append(table + "\t" + key.hex())
    return sorted(lines)


def main():
    for line in unrelated(sys.argv[1]):
        print(line)


if __name__ == "__main__":
    main()
