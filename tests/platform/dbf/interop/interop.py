#!/usr/bin/env python3
"""Interoperability with two independent dBASE implementations.

Tables written by python3-dbf must read correctly through our engine; tables our
engine writes, packs and restructures must read correctly through python3-dbfread.
Usage: interop.py TOOL (the dbf_interop_tool executable).
"""
import datetime
import os
import shutil
import subprocess
import sys
import tempfile

import dbf
import dbfread

TOOL = sys.argv[1]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def tool(*args):
    out = subprocess.run([TOOL, *args], check=True, capture_output=True)
    return out.stdout.decode("ascii")


def dump(path):
    lines = tool("dump", path).splitlines()
    count = int(lines[0].split("=")[1])
    rows = []
    for line in lines[1:]:
        fields = dict(part.split("=", 1) for part in line.split("\t"))
        rows.append({k: v.encode() if k == "recno" else bytes.fromhex(v) for k, v in fields.items()})
    return count, rows


def written_by_python_dbf(folder):
    path = os.path.join(folder, "py.dbf")
    t = dbf.Table(path, "NAME C(12); QTY N(9,3); D D; FLAG L; KOD C(3)", codepage="cp866", dbf_type="db3")
    t.open(mode=dbf.READ_WRITE)
    rows = [
        ("Щебень", 1.5, datetime.date(2024, 1, 31), True, "А1"),
        ("удалённая", 2, datetime.date(2023, 5, 1), False, "Б"),
        ("Ёж ёлки", -1234.125, None, False, ""),
        ("plain text", 0, datetime.date(2000, 2, 29), True, "x"),
    ]
    for r in rows:
        t.append(r)
    with t[1] as r:
        dbf.delete(r)
    t.close()

    count, got = dump(path)
    check(count == 3, "python-dbf table: 3 visible records, got %d" % count)
    check([r["recno"] for r in got] == [b"1", b"3", b"4"], "physical record numbers 1, 3, 4")
    expected = [rows[0], rows[2], rows[3]]
    for g, e in zip(got, expected):
        check(g["NAME"] == e[0].encode("cp866"), "NAME %r" % e[0])
        check(float(g["QTY"]) == e[1], "QTY %r read as %r" % (e[1], g["QTY"]))
        check(g["D"] == (e[2].strftime("%Y%m%d").encode() if e[2] else b""), "D %r" % e[2])
        check(g["FLAG"] in ((b"T", b"Y") if e[3] else (b"F", b"N")), "FLAG %r read as %r" % (e[3], g["FLAG"]))
        check(g["KOD"] == e[4].encode("cp866"), "KOD %r" % e[4])


def written_by_us(folder):
    path = os.path.join(folder, "ours.dbf")
    tool("make", path)
    expected = [
        ("Жук", 1.5, datetime.date(2024, 1, 31), True, "a"),
        ("Ёлка ёж", -12.25, None, False, "c"),
        ("plain", 0.0, datetime.date(2000, 2, 29), True, ""),
    ]

    def read():
        return list(dbfread.DBF(path, encoding="cp866", load=True).records)

    def compare(recs, what, fields=("NAME", "QTY", "D", "FLAG", "NOTE")):
        check(len(recs) == len(expected), "%s: %d records, dbfread read %d" % (what, len(expected), len(recs)))
        for r, e in zip(recs, expected):
            row = dict(zip(("NAME", "QTY", "D", "FLAG", "NOTE"), e))
            for f in fields:
                check(r[f] == row[f], "%s: %s is %r, dbfread read %r" % (what, f, row[f], r[f]))

    table = dbfread.DBF(path, encoding="cp866", load=True)
    check(len(table.deleted) == 1, "written: one deleted record")
    compare(read(), "written")
    tool("pack", path)
    table = dbfread.DBF(path, encoding="cp866", load=True)
    check(len(table.deleted) == 0, "packed: no deleted record left")
    compare(read(), "packed")

    # Restructure works on character fields only: a table of those.
    cpath = os.path.join(folder, "chars.dbf")
    t = dbf.Table(cpath, "NAME C(10); NOTE C(4); KEI C(2)", codepage="cp866", dbf_type="db3")
    t.open(mode=dbf.READ_WRITE)
    for r in (("Жук", "a", "1"), ("Ёлка ёж", "c", "2"), ("plain", "", "!")):
        t.append(r)
    t.close()
    tool("restruct", cpath)
    recs = list(dbfread.DBF(cpath, encoding="cp866", load=True).records)
    check([list(r.keys()) for r in recs[:1]] == [["KEI", "NAME", "KOD"]], "restructured fields %r" % (recs[:1],))
    check([(r["NAME"], r["KEI"], r["KOD"]) for r in recs] == [("Жук", "1", ""), ("Ёлка ёж", "2", ""), ("plain", "!", "")],
          "restructured values %r" % recs)


def interrupted_appends(folder):
    """A process stopped after each write of an append in turn: the engine, python3-dbf
    (both go by the record count) and python3-dbfread (reads to the end-of-file mark)
    must see the same live records, and no half record."""
    base = os.path.join(folder, "crash-base.dbf")
    tool("make", base)
    path = os.path.join(folder, "crash.dbf")
    n = 1
    while n < 100:
        shutil.copyfile(base, path)
        if tool("crash-append", path, str(n)).strip() != "fired":
            break
        ours = [row["NAME"].decode("cp866") for row in dump(path)[1]]
        read = [r["NAME"] for r in dbfread.DBF(path, encoding="cp866", load=True).records]
        table = dbf.Table(path)
        table.open(mode=dbf.READ_ONLY)
        by_count = [r.name.rstrip() for r in table if not dbf.is_deleted(r)]
        table.close()
        check(ours == read, "stopped at write %d: the engine reads %r, dbfread %r" % (n, ours, read))
        check(ours == by_count, "stopped at write %d: the engine reads %r, python3-dbf %r" % (n, ours, by_count))
        n += 1
    check(n > 8, "the appends made %d writes" % (n - 1))
    final = [row["NAME"].decode("cp866") for row in dump(path)[1]]
    check(final[-4:] == ["Пятый", "Шестой", "Седьмой", "Восьмой"], "all appended at last: %r" % final)


with tempfile.TemporaryDirectory() as folder:
    written_by_python_dbf(folder)
    written_by_us(folder)
    interrupted_appends(folder)

if failures:
    print("%d interoperability checks failed" % len(failures))
    sys.exit(1)
print("interoperability checks passed")
