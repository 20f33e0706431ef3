"""The ranges file of check 19 for demo base G (nrsp_ranges.dbf, copied into
the base as nrsp_00a.dbf by the tests) and the check's expected protocol,
worked out from the base's tables and that file alone (python3-dbfread
through the acceptance suite's reader):

    /usr/bin/python3 nr_sp_ranges.py BASE_FOLDER OUT_FOLDER

The base has no nrsp_var.dbf, so every group's kind of work is "A": the rows
of group 0 and the rows of groups 2 and up whose VAR is "A" give ranges, the
others none. A rate is covered when some such range holds its stored key,
both bounds inside, the parts padded with blanks to 3 bytes and compared
byte by byte. Transport rates are examined (the question answered Yes).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import rate_checks as rc  # noqa: E402

b = rc.b
FIELDS = [("NUM", 2), ("VAR", 1), ("TIP", 1), ("SBOR", 3), ("TABL", 3), ("POZ", 3), ("TIP_DO", 1),
          ("SBOR_DO", 3), ("TABL_DO", 3), ("POZ_DO", 3), ("NR_S", 8), ("SP_S", 8), ("NR_R", 8), ("SP_R", 8)]


def ranges(base):
    """(NUM, VAR, lower key, upper key) of the file, in its order."""
    key = {rc.display(k): k for k in base.walk}
    out = [
        ("0", "", key["Е01-01-001-01"], key["Е01-01-001-05"]),  # both bounds rates of the base
        ("0", "", key["Е01-01-001-03"], key["Е01-01-001-09"]),  # overlaps the first
        ("0", "", key["Ц01-01-001-01"], "Ц".encode("cp866") + b"\xff" * 9),  # every Ц rate
        ("2", "A", key["У02-01-002-01"], key["У02-01-003-09"]),  # the kind of work A of group 2
        ("2", "B", key["Е02-01-001-01"], key["Е10-01-002-01"]),  # kind B: not chosen, no range
        ("0", "", key["Е03-01-004-01"], key["Е03-01-001-01"]),  # lower above upper: holds nothing
        ("0", "", key["Т1-0001"], key["Т1-0002"]),  # transport rates
        # Collections "10" to "20" written short: as bytes 65 20 20 .. 75 20 20, above
        # every collection stored right-aligned (11 11 65 for "10"), so Е10 is not held.
        ("0", "", "Е".encode("cp866") + b"\x65" + b"\x00" * 2 + b"\x00" * 3,
         "Е".encode("cp866") + b"\x75" + b"\xff" * 8),
        ("3", "A", key["Е04-01-001-01"], key["Е04-01-004-01"]),  # group 3, kind A
    ]
    return out


def text(data):
    return data.decode("cp866")


def write_fixture(base, path):
    rows = []
    for num, var, low, high in ranges(base):
        row = {"NUM": num, "VAR": var, "NR_S": "100", "SP_S": "60", "NR_R": "100", "SP_R": "60"}
        for prefix, k in (("", low), ("_DO", high)):
            row["TIP" + prefix] = text(k[0:1])
            row["SBOR" + prefix] = text(k[1:4].rstrip(b"\x00"))
            row["TABL" + prefix] = text(k[4:7].rstrip(b"\x00"))
            row["POZ" + prefix] = text(k[7:10].rstrip(b"\x00"))
        rows.append(row)
    b.write_table(path, FIELDS, rows)


def read_ranges(path):
    """The file read back as stored: each part padded with blanks to 3 bytes."""
    out = []
    for r in b.live_records(path):
        num, var = r["NUM"].strip(), r["VAR"].strip()
        if num != b"0" and var != b"A":
            continue
        pad = lambda f: r[f].rstrip(b" ").ljust(3, b" ")  # noqa: E731
        out.append((r["TIP"].rstrip(b" ") + pad("SBOR") + pad("TABL") + pad("POZ"),
                    r["TIP_DO"].rstrip(b" ") + pad("SBOR_DO") + pad("TABL_DO") + pad("POZ_DO")))
    return out


def check19(base, path):
    held = read_ranges(path)
    return [rc.display(k) + " не найден в файле с НР и СП." for k in rc.rates(base, "ецурэ*кбт")
            if not any(low <= k <= high for low, high in held)]


def main():
    folder, out = sys.argv[1], sys.argv[2]
    base = rc.Base(folder)
    fixture = os.path.join(out, "nrsp_ranges.dbf")
    write_fixture(base, fixture)
    with open(os.path.join(os.path.dirname(__file__), "check11.txt"), "rb") as f:
        heading = f.read().decode("cp1251").split("\r\n")[2:4]
    lines = check19(base, fixture)
    text_ = ("Протокол проверки наличия диапазонов расценок для НР и СП в файле: BASE/nrsp_00a.dbf\n\n" +
             "\n".join(heading) + "\n\n" + "".join("%d: %s\n" % (i + 1, l) for i, l in enumerate(lines)))
    with open(os.path.join(out, "check19.txt"), "wb") as f:
        f.write(text_.replace("\n", "\r\n").encode("cp1251"))
    print(19, len(lines))


if __name__ == "__main__":
    main()
