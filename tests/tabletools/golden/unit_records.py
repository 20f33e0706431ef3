"""The stored state of a units table read with python3-dbfread, apart from
the program's engine:

    /usr/bin/python3 unit_records.py FILE

Line 1: "FIELDS" and each field as NAME:TYPE:LENGTH; line 2: "DELETED" and
the number of records marked deleted; then one line "R" a live record in
physical order, each field's stored bytes in hexadecimal, tab-separated.
"""

import sys

from dbfread import DBF


def main():
    table = DBF(sys.argv[1], raw=True, ignore_missing_memofile=True)
    print("\t".join(["FIELDS"] + [f"{f.name}:{f.type}:{f.length}" for f in table.fields]))
    print(f"DELETED\t{len(list(table.deleted))}")
    for r in table:
        print("\t".join(["R"] + [bytes(v).hex() for v in r.values()]))


if __name__ == "__main__":
    main()
