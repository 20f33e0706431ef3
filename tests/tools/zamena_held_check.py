#!/usr/bin/env python3
"""The generator's replacement history with held ends, read back by python3-dbfread.

Runs kalmora-mkbase (argument 1) on a small base G three times: --zamena-history few, the same
with --zamena-held-ends, and --zamena-held-ends alone (refused, nothing written). With held
ends the last "И" record of chain 1 of every norm takes in the resource the norm's part holds
second (first, in a norm of one) with the consumption the part gives it there; every other byte
of the installation is the one written without the option.
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "acceptance"))
from basefiles import live_records, unpack  # noqa: E402

from scriptcheck import check, finish  # noqa: E402


CHANGED = "И".encode("cp866")


def make(root, *extra):
    return subprocess.run([sys.argv[1], "--out", root, "--kind", "G", "--seed", "3", "--size", "300", *extra],
                          capture_output=True)


def files(root):
    out = {}
    for where, _, names in os.walk(root):
        for name in names:
            path = os.path.join(where, name)
            with open(path, "rb") as f:
                out[os.path.relpath(path, root)] = f.read()
    return out


def key(r, suffix=""):
    return r["TIP" + suffix] + r["SBOR" + suffix] + r["TABL" + suffix] + r["POZ" + suffix]


def slots(zen):
    """Norm key -> its resources in slot order, each (code, consumption text)."""
    out = {}
    for r in live_records(zen + "/r_poz_c.dbf"):
        kod, rash = r["KOD"], r["RASH_6"]
        places = len(kod) // 10
        w = len(rash) // places
        for i in range(places):
            code = kod[i * 10:(i + 1) * 10]
            if code[0] > 0x20 and code[0] != 0x11:
                out.setdefault(key(r), []).append((code, unpack(rash[i * w:(i + 1) * w]).strip()))
    return out


with tempfile.TemporaryDirectory() as plain, tempfile.TemporaryDirectory() as held, \
        tempfile.TemporaryDirectory() as alone:
    for root, extra in ((plain, ()), (held, ("--zamena-held-ends",))):
        done = make(root, "--zamena-history", "few", *extra)
        check(done.returncode == 0, "kalmora-mkbase %s: %s" % (" ".join(extra), done.stderr.decode()))
    refused = make(alone, "--zamena-held-ends")
    check(refused.returncode != 0 and b"--zamena-held-ends needs --zamena-history" in refused.stderr,
          "held ends without a history are refused: %r" % refused.stderr)
    check(not os.path.exists(alone + "/NB"), "nothing is written when they are refused")

    a, b = files(plain), files(held)
    history = os.path.join("NB", "DEMO_G", "ZEN", "r_zamena.dbf")
    check(sorted(a) == sorted(b), "the same files")
    for name in a:
        if name != history:
            check(a[name] == b.get(name), "%s as without held ends" % name)

    zen = held + "/NB/DEMO_G/ZEN"
    parts = slots(zen)
    before = live_records(plain + "/NB/DEMO_G/ZEN/r_zamena.dbf")
    after = live_records(zen + "/r_zamena.dbf")
    check(len(before) == len(after) and len(after) > 100, "%d records, %d before" % (len(after), len(before)))
    last = {}  # norm -> the place of its last "И" record of chain 1
    for i, r in enumerate(after):
        if int(r["ID"]) == 1 and r["STATUS"] == CHANGED:
            last[key(r)] = i
    check(len(last) >= 50, "only %d norms with a chain 1" % len(last))
    moved = 0
    for norm, i in last.items():
        own = parts.get(norm, [])
        check(own, "%s: a norm of the base" % norm.hex())
        if not own:
            continue
        code, rash = own[1] if len(own) > 1 else own[0]
        r = after[i]
        check(key(r, "_R_NEW") == code, "%s: the end is the resource the part holds" % norm.hex())
        check(unpack(r["RASH_NEW"]).strip() == rash,
              "%s: the end's consumption %r, the part's %r" % (norm.hex(), unpack(r["RASH_NEW"]).strip(), rash))
        moved += r["RASH_NEW"] != before[i]["RASH_NEW"]
    check(moved > len(last) // 2, "only %d of %d ends moved" % (moved, len(last)))
    ends = set(last.values())
    for i, (was, now) in enumerate(zip(before, after)):
        rest = dict(now)
        if i in ends:
            rest["RASH_NEW"] = was["RASH_NEW"]
        check(rest == was, "record %d: only the end's consumption differs" % i)
    print("%d norms, %d ends moved, %d records compared" % (len(last), moved, len(after)))

finish()
