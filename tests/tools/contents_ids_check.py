#!/usr/bin/env python3
"""The resource collections' contents nodes of demo base G in the current format of identifiers.

Runs kalmora-mkbase (argument 1) twice on demo base G (seed 7): once as it is, once with
--old-contents. Read with python3-dbfread, the current layout must equal the old one with its
identifiers converted by the rule of docs/FORMATS.md (Generated bases, Contents), worked out
here from the old tables alone; and every identifier of the current layout must be one the
contents model takes (a main root code, a letter and 11 11 11, with a number, or an old root of
a listed letter) and fit
the field's eight characters.
"""
import subprocess
import sys
import tempfile

import dbfread

from scriptcheck import check, finish


SUFFIX = b"\x11\x11\x11"
LISTED = "ЕЦУРЭКБецурэкб".encode("cp866")


def read(root, name):
    t = dbfread.DBF(root + "/NB/DEMO_G/ZEN/" + name, raw=True, load=True, ignore_missing_memofile=True)
    return t.records


def strip(v):
    return v.rstrip(b" ")


def make(root, *extra):
    subprocess.run([sys.argv[1], "--out", root, "--kind", "G", "--seed", "7", *extra], check=True,
                   capture_output=True)


def number(ident):
    return int(ident[4:]) if len(ident) > 4 else 0


with tempfile.TemporaryDirectory() as new_root, tempfile.TemporaryDirectory() as old_root:
    make(new_root)
    make(old_root, "--old-contents")
    old_nodes, new_nodes = read(old_root, "n_tabl.dbf"), read(new_root, "n_tabl.dbf")
    old_pos, new_pos = read(old_root, "o_poz.dbf"), read(new_root, "o_poz.dbf")
    check(len(old_nodes) == len(new_nodes), "n_tabl: %d rows, old layout %d" % (len(new_nodes), len(old_nodes)))
    check(len(old_pos) == len(new_pos), "o_poz: %d rows, old layout %d" % (len(new_pos), len(old_pos)))

    # The conversion, from the old rows alone.
    renamed = {}
    collections = {}  # root -> old identifiers
    for r in old_nodes:
        ident = strip(r["ID"])
        if strip(r["VID"]) == b"S" and ident[:1] not in LISTED:
            collections.setdefault(strip(r["DED"]), set()).add(ident)
    for root, idents in collections.items():
        last = max((number(strip(r["ID"])) for r in old_nodes if strip(r["ID"]).startswith(root)), default=0)
        for k, ident in enumerate(sorted(idents), 1):
            renamed[ident] = root + str(last + k).encode()
    check(len(collections.get("С".encode("cp866") + SUFFIX, ())) >= 4, "too few material collections to show the order")

    def convert(v):
        v = strip(v)
        return renamed.get(v, v)

    converted = 0
    for o, n in zip(old_nodes, new_nodes):
        want = dict(o)
        want["ID"], want["DED"] = convert(o["ID"]), convert(o["DED"])
        got = dict(n)
        got["ID"], got["DED"] = strip(n["ID"]), strip(n["DED"])
        converted += want["ID"] != strip(o["ID"])
        if got != want:
            check(False, "n_tabl row %r: %r, expected %r" % (strip(o["ID"]), got, want))
    check(converted >= 10, "only %d contents rows converted" % converted)
    for o, n in zip(old_pos, new_pos):
        if strip(n["DED"]) != convert(o["DED"]) or {k: v for k, v in o.items() if k != "DED"} != {
                k: v for k, v in n.items() if k != "DED"}:
            check(False, "o_poz row %r: DED %r, expected %r" % (o["TIP"] + o["SBOR"] + o["TABL"] + o["POZ"],
                                                               strip(n["DED"]), convert(o["DED"])))

    # Every identifier of the current layout is one the model takes.
    for r in new_nodes:
        for field in ("ID", "DED"):
            v = strip(r[field])
            ok = (len(v) >= 4 and v[1:4] == SUFFIX and (v[4:].isdigit() or len(v) == 4)) or \
                 (len(v) >= 4 and v[:1] in LISTED)
            check(ok and len(v) <= 8, "n_tabl %s %r is no identifier the model takes" % (field, v))
    ids = [strip(r["ID"]) for r in new_nodes if r["ROST"] == b"\x80"]
    check(len(ids) == len(set(ids)), "two nodes share an identifier")
    print("%d contents rows, %d converted" % (len(new_nodes), converted))

finish()
