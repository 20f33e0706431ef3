"""Checks the protocol of check 17 (check17.txt) against the tables of the
planted demo base G and of the same base without faults, and against the
pricing goldens (tests/pricing/golden/golden_G.txt, computed apart from the
engine), in region 01:

    /usr/bin/python3 closed_part.py PLANTED_BASE UNPLANTED_BASE check17.txt

- every stored value a line prints (the first of each pair, the stored
  direct cost) is the rate's value in its price file, a negative one as 0;
- a rate (Е, Ц, У, Т) whose resource lines and their prices are those of
  the unplanted base, and whose stored row is too, is not reported (the
  pricing goldens' second set is what an ordinary or enlarged rate stores, a
  carriage rate its one machine's prices);
- one of those whose stored row was planted prints as computed the goldens'
  second set.
The computed figures of rates whose lines a fault changed are the engine's
and are not worked out here.
"""

import re
import sys
from decimal import Decimal

import rate_checks as rc

PAIR = re.compile(r"у С(\d) \(([-0-9.]+) и ([-0-9.]+)\)")


def golden_second(path):
    out = {}
    for line in open(path, encoding="utf-8"):
        f = line.split()
        if len(f) > 3 and f[1] == rc.REGION and f[2] == "second":
            out[f[0]] = {int(k): Decimal(v) for k, v in (p.split("=") for p in f[3:])}
    return out


def line_prices(base, key):
    return [(code, rash, base.price(raw, 1) if code[0].lower() in "зсх" else None,
             base.price(raw, 2) if code[0].lower() == "х" else None) for code, raw, rash in base.lines(key)]


def main():
    planted, unplanted = rc.Base(sys.argv[1]), rc.Base(sys.argv[2])
    golden = golden_second(sys.argv[4] if len(sys.argv) > 4 else "../../pricing/golden/golden_G.txt")
    text = open(sys.argv[3], "rb").read().decode("cp1251").split("\r\n")[5:-1]
    reported = {}
    for line in text:
        number, kod, rest = line.split(" ", 2)
        reported.setdefault(kod, []).append(rest)
    keys = {rc.display(k): k for k in planted.walk}
    errors = []
    for kod, lines in reported.items():
        key = keys[kod]
        stored = {c: max(rc.number(planted.field(key, n) or b""), Decimal(0))
                  for c, n in ((1, "C1_R"), (2, "C2_R"), (3, "C3_R"), (4, "C4_R"), (5, "C5_R"))}
        for rest in lines:
            for c, a, b in PAIR.findall(rest):
                if Decimal(a) != rc.round2(stored[int(c)]):
                    errors.append("%s: stored C%s %s, the table holds %s" % (kod, c, a, stored[int(c)]))
            if "прямые затраты" in rest:
                a = re.search(r"\(([-0-9.]+) и", rest).group(1)
                if Decimal(a) != rc.round2(stored[1]):
                    errors.append("%s: stored C1 %s, the table holds %s" % (kod, a, stored[1]))
    for kod, key in keys.items():
        if kod[0] not in "ЕЦУТ":
            continue
        same_lines = line_prices(planted, key) == line_prices(unplanted, key)
        same_row = all(planted.field(key, n) == unplanted.field(key, n) for n in ("C2_R", "C3_R", "C4_R", "C5_R"))
        if same_lines and same_row and kod in reported:
            errors.append("%s: unchanged, but reported" % kod)
        if same_lines and not same_row:
            for rest in reported.get(kod, []):
                for c, a, b in PAIR.findall(rest):
                    if Decimal(b) != rc.round2(golden[kod][int(c)]):
                        errors.append("%s: computed C%s %s, the goldens give %s" % (kod, c, b, golden[kod][int(c)]))
            if kod not in reported:
                errors.append("%s: its stored row was planted, but it is not reported" % kod)
    print("\n".join(errors) or "check17.txt agrees: %d rates reported" % len(reported))
    sys.exit(1 if errors else 0)


if __name__ == "__main__":
    main()
