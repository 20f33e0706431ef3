"""Checks the resource part of a collection loaded through a correspondence
file with python3-dbfread: each exchange row (in TABL+POZ order) against the
collection's rows of the base after the load (in record order), slot by slot:
the code replaced by the file's new code (the type letter's case kept), the
consumption multiplied by the file's KV_ (unpacked by the nibble table of
docs/FORMATS.md), a code the file lacks kept.

Usage: soot_check.py EXCHANGE_R SOOT AFTER_R TIP_HEX SBOR_HEX
Prints "ok rows=N replaced=R multiplied=M kept=K" or the differences."""

import sys

import dbfread

exch_r, soot, after_r, tip_hex, sbor_hex = sys.argv[1:6]
tip, sbor = bytes.fromhex(tip_hex), bytes.fromhex(sbor_hex)
NIB = {1: " ", 3: "-", 4: ".", **{n: str(n - 5) for n in range(5, 15)}}
EMPTY = b"\x20\x11\x11\x11\x11\x11\x20\x11\x11\x20"


def unpack(b):
    return "".join(NIB.get(x >> 4, "?") + NIB.get(x & 15, "?") if x != 0x20 else "  " for x in b)


def upper(c):
    return c.decode("cp866").upper().encode("cp866")


def lower(c):
    return c.decode("cp866").lower().encode("cp866")


table = {}
for r in dbfread.DBF(soot, raw=True):
    old = r["TIP_OLD"] + r["SBOR_OLD"].ljust(3) + r["TABL_OLD"].ljust(3) + r["POZ_OLD"].ljust(3)
    new = r["TIP"] + r["SBOR"].ljust(3) + r["TABL"].ljust(3) + r["POZ"].ljust(3)
    text = unpack(r["KV_"]).strip()
    table.setdefault(old, (new, float(text) if text else 1.0))

src = sorted(enumerate(dbfread.DBF(exch_r, raw=True)), key=lambda x: (x[1]["TABL"], x[1]["POZ"], x[0]))
got = [r for r in dbfread.DBF(after_r, raw=True) if r["TIP"] == tip and r["SBOR"].rstrip(b" ") == sbor.rstrip(b" ")]
problems, replaced, multiplied, kept = [], 0, 0, 0
if len(src) != len(got):
    problems.append(f"rows: {len(got)} loaded, {len(src)} exchanged")
for (_, x), b in zip(src, got):
    kod_x, kod_b = x["KOD"].ljust(60), b["KOD"].ljust(60)
    rash_x, rash_b = x["RASH_6"].ljust(36), b["RASH_6"].ljust(36)
    for k in range(6):
        c = kod_x[10 * k:10 * k + 10]
        want, factor = c, 1.0
        if c != EMPTY:
            hit = table.get(upper(c[:1]) + c[1:])
            if hit:
                want, factor = hit
                if c[:1] != upper(c[:1]):
                    want = lower(want[:1]) + want[1:]
                replaced += 1
            else:
                kept += 1
        if kod_b[10 * k:10 * k + 10] != want:
            problems.append(f"code {c!r}: {kod_b[10 * k:10 * k + 10]!r}, expected {want!r}")
        px, pb = rash_x[6 * k:6 * k + 6], rash_b[6 * k:6 * k + 6]
        text = unpack(px).strip()
        if abs(factor - 1) < 1e-8 or not any(ch.isdigit() for ch in text) or text.startswith("---"):
            if pb != px:
                problems.append(f"consumption {text!r} of {c!r}: {unpack(pb).strip()!r}")
        else:
            want_text = f"{float(text) * factor:.10f}".rstrip("0").rstrip(".")
            multiplied += 1
            if unpack(pb).strip() != want_text:
                problems.append(f"consumption {text!r} * {factor} of {c!r}: {unpack(pb).strip()!r}, expected {want_text!r}")
print("\n".join(problems[:10]) if problems else f"ok rows={len(got)} replaced={replaced} multiplied={multiplied} kept={kept}")
