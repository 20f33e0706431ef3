"""The where-used counts of every resource of a generated base of kind "M" or
"4", worked out from ZEN/r_poz_c.dbf alone (python3-dbfread through the
acceptance suite's reader):

    /usr/bin/python3 normres_counts_by_letter.py BASE_FOLDER

One line a resource: its key as the slot stores it (ten bytes, or four when
KOD is a multiple of 4 bytes and not of 10), the type letter upper-cased in
code page 866, in hexadecimal; then the number of distinct norms whose parts
name it, in all and of the collection types 5, 6, 7 and 12, separated by
tabs. A slot whose first byte is a blank names nothing.

The collection types by hand: the demo bases of these kinds hold resource
parts of the letters Е, Ц and У, and in kind "M" of the carriage rates Т1.n
(each a machine's line) and the machines Х2.n (their crews). In kind "M" they
are Е3.n, Ц4.n, Ц5.n, Уn.n, Т1.n and Х2.n, which the rows "Е3.0".."Е3.9999"
(5), "Ц4.0".."Ц4.9999" (7), "Ц5.0".."Ц5.9999" (8), "У0.0".."У99.9999" (12),
"Т0.0".."Т99.9999" (10) and "Х2.0".."Х2.9999" (3) of its list hold; in kind
"4" Еn, Цn and Уn with or without a part letter ("Е2-Б"), which the general
list's rows "Е0".."Е999999" (5), "Ц0".."Ц999999" (7) and "У0".."У999999" (12)
hold before any other row. So a norm's type follows its letter, and for Ц of
kind "M" the collection's number before the point (the first byte of SBOR);
any other letter or Ц collection stops the script.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "acceptance"))
import basefiles as b  # noqa: E402

TYPES = {"Е": 5, "Ц": 7, "У": 12, "Т": 10, "Х": 3}
# Kind "M": the Ц collections 4.n and 5.n.
MTSN_Z = {"4": 7, "5": 8}


def upper(slot):
    return slot[0:1].decode("cp866").upper().encode("cp866") + slot[1:]


def main():
    folder = sys.argv[1]
    uses = {}
    types = {}
    for r in b.live_records(b.table_path(folder, "ZEN/r_poz_c.dbf")):
        norm = r["TIP"] + r["SBOR"].ljust(3) + r["TABL"].ljust(3) + r["POZ"].ljust(3)
        letter = r["TIP"].decode("cp866")
        if letter not in TYPES:
            sys.exit(f"a norm of letter {letter!r}: its type is not worked out here")
        types[norm] = TYPES[letter]
        if letter == "Х" and (len(r["KOD"]) % 10 != 0 or b.unpack(r["SBOR"][0:1]).strip() != "2"):
            sys.exit(f"machines of collection {b.unpack(r['SBOR'])!r}: their type is not worked out here")
        if letter == "Ц" and len(r["KOD"]) % 10 == 0:
            number = b.unpack(r["SBOR"][0:1]).strip()
            if number not in MTSN_Z:
                sys.exit(f"collection Ц{number}: its type is not worked out here")
            types[norm] = MTSN_Z[number]
        kod = r["KOD"]
        width = 10 if len(kod) % 10 == 0 else 4
        for i in range(0, len(kod), width):
            slot = kod[i:i + width]
            if slot[0:1] == b" ":
                continue
            uses.setdefault(upper(slot), set()).add(norm)
    for key in sorted(uses):
        norms = uses[key]
        counts = [len(norms)] + [sum(1 for n in norms if types[n] == t) for t in (5, 6, 7, 12)]
        print(key.hex() + "\t" + "\t".join(str(c) for c in counts))


if __name__ == "__main__":
    main()
