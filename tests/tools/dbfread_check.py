#!/usr/bin/env python3
"""Every table the base generator writes reads back through python3-dbfread.

Runs basegen_manifest (argument 1) on a temporary folder; for every table file it
lists, dbfread must find the same record count and field layout, and every text
field, decoded from code page 866 or 1251 as the schema says, must give the text
our engine reads.
"""
import json
import subprocess
import sys
import tempfile

import dbfread

from scriptcheck import check, finish


with tempfile.TemporaryDirectory() as root:
    out = subprocess.run([sys.argv[1], root], check=True, capture_output=True).stdout.decode("utf-8")
    tables = [json.loads(line) for line in out.splitlines() if line]
    check(len(tables) >= 60, "only %d tables written" % len(tables))
    texts = 0
    for t in tables:
        path = t["path"]
        check(t["table"] != "", "%s is no declared table" % path)
        table = dbfread.DBF(root + "/" + path, raw=True, load=True, ignore_missing_memofile=True)
        check(len(table.records) == t["count"], "%s: %d records, expected %d" % (path, len(table.records), t["count"]))
        check(len(table.deleted) == 0, "%s: deleted records" % path)
        layout = [[f.name, f.type, f.length, f.decimal_count] for f in table.fields]
        check(layout == [f[:4] for f in t["fields"]], "%s: fields differ" % path)
        pages = [(f[0], "cp866" if f[4] == "866" else "cp1251") for f in t["fields"] if f[4]]
        for row, expected in zip(table.records, t["rows"]):
            for (name, codec), text in zip(pages, expected):
                got = row[name].rstrip(b" ").decode(codec)
                texts += 1
                if got != text:
                    check(False, "%s: %s reads %r, expected %r" % (path, name, got, text))
    check(texts > 10000, "only %d texts compared" % texts)
    print("%d tables, %d texts compared" % (len(tables), texts))

finish()
