"""The where-used counts of every resource of a generated base of kind "G",
worked out from ZEN/r_poz_c.dbf alone (python3-dbfread through the acceptance
suite's reader):

    /usr/bin/python3 normres_counts.py BASE_FOLDER OUT_FILE
    /usr/bin/python3 normres_counts.py --tabs BASE_FOLDER RESOURCE_KEY_HEX

One line a resource: its key (TIP SBOR TABL POZ as the slot stores it, the
type letter upper-cased in code page 866) in hexadecimal, then the number of
distinct norms whose parts name it, in all and of the collection types 5, 6,
7 and 12, then the display codes of those norms type by type in ascending
number, within a type in natural order, joined by commas, separated by tabs. A norm is the TIP SBOR TABL POZ of its rows; the
empty slot 20 11 11 11 11 11 20 11 11 20 names nothing. A norm's type is that
of the first row of the kind-G list holding the text before the first "-" of
its display code, the bounds compared in natural order (digit runs as
numbers, a digit before any other character, a prefix first).

With --tabs: the four lists of the window of the norms that use one
resource, a line each, the codes joined by commas: the norms of type 5, of
type 6, of type 7, then every other norm type by type in ascending number;
within a type in natural order.
"""

import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "checks", "golden"))
import rate_checks as rc  # noqa: E402

b = rc.b
EMPTY = bytes.fromhex("20111111111120111120")
ROWS_G = [(11, "Е80", "Е80"), (5, "Е0", "Е50"), (5, "Е81", "Е100"), (5, "Е131", "Е299"), (5, "Е350", "Е399"),
          (5, "Е550", "Е999999"), (6, "Е51", "Е79"), (6, "Р0", "Р9999"), (6, "К0", "К9999"), (7, "Ц0", "Ц40"),
          (7, "Ц50", "Ц99"), (7, "Ц151", "Ц999999"), (8, "Ц100", "Ц150"), (15, "Е101", "Е130"), (17, "Ц41", "Ц49"),
          (12, "У0", "У999999"), (16, "Э0", "Э999999"), (9, "З0", "З999999"), (4, "С0", "С400"),
          (4, "С500", "С599"), (4, "С601", "С999999"), (4, "С401", "С499"), (4, "С600", "С600"),
          (4, "Ж0", "Ж999999"), (13, "П0", "П999999"), (3, "Х0", "Х299"), (3, "Х550", "Х999999"),
          (10, "Х300", "Х549"), (10, "Е300", "Е349"), (10, "Е400", "Е549"), (10, "Т0", "Т999999"),
          (21, "*0", "*яяяяяяяяя"), (19, "Б0", "Б999999")]


def natural(text):
    return [(0, int(p)) if p.isdigit() else (1, p) for p in re.findall(r"\d+|.", text)]


def type_of(code):
    if code == "З1000-0001":
        return 23
    dash = code.find("-")
    if dash <= 0:
        return 0
    part = natural(code[:dash])
    for t, lo, hi in ROWS_G:
        if natural(lo) <= part <= natural(hi):
            return t
    return 0


def read_uses(folder):
    """Resource key -> the norms naming it, and norm -> its type."""
    uses = {}
    types = {}
    for r in b.live_records(b.table_path(folder, "ZEN/r_poz_c.dbf")):
        norm = r["TIP"] + r["SBOR"].ljust(3) + r["TABL"].ljust(3) + r["POZ"].ljust(3)
        if norm not in types:
            types[norm] = type_of(rc.display(norm))
        kod = r["KOD"].ljust(60)
        for i in range(6):
            slot = kod[10 * i:10 * i + 10]
            if slot == EMPTY:
                continue
            key = slot[0:1].decode("cp866").upper().encode("cp866") + slot[1:]
            uses.setdefault(key, set()).add(norm)
    return uses, types


def tabs(folder, key):
    uses, types = read_uses(folder)
    norms = uses.get(bytes.fromhex(key), set())
    rows = sorted((types[n], natural(rc.display(n)), rc.display(n)) for n in norms)
    for wanted in (lambda t: t == 5, lambda t: t == 6, lambda t: t == 7, lambda t: t not in (5, 6, 7)):
        print(",".join(c[2] for c in rows if wanted(c[0])))


def main():
    if sys.argv[1] == "--tabs":
        tabs(sys.argv[2], sys.argv[3])
        return
    folder, out = sys.argv[1], sys.argv[2]
    uses, types = read_uses(folder)
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        for key in sorted(uses):
            norms = uses[key]
            counts = [len(norms)] + [sum(1 for n in norms if types[n] == t) for t in (5, 6, 7, 12)]
            codes = sorted((types[n], natural(rc.display(n)), rc.display(n)) for n in norms)
            f.write(key.hex() + "\t" + "\t".join(str(c) for c in counts) + "\t" + ",".join(c[2] for c in codes) + "\n")
    print(len(uses), "resources")


if __name__ == "__main__":
    main()
