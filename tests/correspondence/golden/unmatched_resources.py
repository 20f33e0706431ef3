#!/usr/bin/python3
"""The source resources a making of the unmatched list takes when the open
base has no correspondence file, read with python3-dbfread apart from the
program: the keys of the base rows of materials of demo base G (seed 7, the
golden prices) whose C5_R01 is above 0 and which are not request positions,
in key order, one hex key a line:

  kalmora-mkbase --out DIR --seed 7 --kind G \\
      --stored-prices tests/pricing/golden/golden_G.txt
  /usr/bin/python3 unmatched_resources.py DIR/NB/DEMO_G > unmatched_resources.txt
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "acceptance"))
from basefiles import live_records, table_path, unpack  # noqa: E402

BASE_ROW = "А".encode("cp866")
MATERIAL = "С".encode("cp866")
REQUEST = "З".encode("cp866")


def key(r):
    return r["TIP"].ljust(1) + r["SBOR"].ljust(3) + r["TABL"].ljust(3) + r["POZ"].ljust(3)


def price(text):
    text = unpack(text).strip()
    return float(text) if text else 0.0


def main(folder):
    priced = {key(r) for r in live_records(table_path(folder, "ZEN/z_poz_c.dbf")) if price(r["C5_R01"]) > 0}
    keys = sorted(
        key(r) for r in live_records(table_path(folder, "ZEN/o_poz.dbf"))
        if r["ROST"] == BASE_ROW and r["TIP"][:1] == MATERIAL and r["STATUS"].strip() != REQUEST and key(r) in priced)
    sys.stdout.write("".join(k.hex() + "\n" for k in keys))


if __name__ == "__main__":
    main(sys.argv[1])
