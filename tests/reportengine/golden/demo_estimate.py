"""The norm rows of the test estimate form's document over the first four
ordinary rates of a generated base of kind "G" (quantity 1 each, base prices
of region 01), worked out from the base's tables alone (python3-dbfread
through the acceptance suite's reader):

    /usr/bin/python3 demo_estimate.py BASE_FOLDER OUT_FILE

One line a norm, its cells split by tabs (UTF-8): number, code, name, unit,
quantity, direct cost, then the cost rows "Зарплата рабочих", "Эксплуатация
машин", "в т.ч. зарплата машинистов", "Материалы" with their amounts.

- The rates are the Е and Ц norms in the order of their stored keys.
- The name is the common name of KOD_NAIM in n_poz.dbf, a blank and the own
  name of o_poz.dbf (each the NAIM_W rows in letter order, cut of their
  trailing blanks, a blank between rows shorter than the field); the unit is
  ED_IZ of the last name row's KEI in Ei1.dbf.
- Wages, machines and machinists' wages are the rate's stored C2_R, C3_R and
  C4_R of region 01 (the rate's own resources priced when it was stored).
- Materials are priced in the estimate line by line: each material line of
  the resource part, closed ("С") and open ("с"), and each equipment line
  ("О"), its consumption times its price (C5_R01 of z_poz_c.dbf, C5_O of
  z_poz_o.dbf) rounded half up to kopecks, summed. A rate with a line the
  base has no price for (an "П" line without a record) keeps its stored C5_R.
  This is the form's recalculation by method 2 at the basic level; for
  Е01-01-001-01: С 634 141.69 + с 725.81 + О 101 833.57 = 736 701.07 (its
  stored C5_R 634 141.69 and its open lines, 634 867.50, are method 1's).
- The direct cost is wages + machines + materials; money is printed with a
  blank between thousands and two decimals.
"""

import os
import sys
from decimal import Decimal, ROUND_HALF_UP

HERE = os.path.dirname(__file__)
sys.path.insert(0, os.path.join(HERE, "..", "..", "checks", "golden"))
import rate_checks as rc  # noqa: E402
import resource_checks as res  # noqa: E402

b = rc.b


def q(d):
    return d.quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)


def money(d):
    whole, frac = ("%.2f" % q(d)).split(".")
    groups = []
    while len(whole) > 3:
        groups.insert(0, whole[-3:])
        whole = whole[:-3]
    groups.insert(0, whole)
    return " ".join(groups) + "." + frac


def joined(rows):
    text = b""
    for naim in rows:
        s = naim.rstrip(b" ")
        text += s + (b" " if len(s) < len(naim) else b"")
    return text.decode("cp1251").strip()


def names(folder):
    own = {}
    for r in b.live_records(b.table_path(folder, "ZEN/o_poz.dbf")):
        own.setdefault(rc.key_of(r), []).append((b.oem(r["ROST"]), r["NAIM_W"], r["KEI"], r["KOD_NAIM"]))
    common = {}
    for r in b.live_records(b.table_path(folder, "n_poz.dbf")):
        common.setdefault(r["KOD_NAIM"], []).append((b.oem(r["ROST"]), r["NAIM_W"]))
    out = {}
    for key, rows in own.items():
        rows.sort(key=lambda p: p[0])
        name = joined([p[1] for p in rows])
        kod = rows[0][3]
        if kod != b"\xfe\xfe\xfe" and kod in common:
            name = joined([p[1] for p in sorted(common[kod], key=lambda p: p[0])]) + " " + name
        out[key] = (name, rows[-1][2])
    return out


def main():
    folder, out = sys.argv[1], sys.argv[2]
    base = rc.Base(folder)
    units = res.units(folder)
    named = names(folder)
    lines = []
    for n, key in enumerate(rc.rates(base, "ец")[:4], 1):
        stored = lambda f: rc.number(base.field(key, f))  # noqa: E731
        wages, machines, machinists = stored("C2_R"), stored("C3_R"), stored("C4_R")
        materials, unpriced = Decimal(0), False
        for display, code, cons in base.lines(key):
            letter = display[0]
            if letter in "ЗХ":
                continue
            found = base.prices.get(rc.upper_key(code))
            if found is None:
                unpriced = True
                continue
            field = {"c": "C5_R01", "o": "C5_O"}.get(found[0])
            if field:
                materials += q(cons * rc.number(found[1][field]))
        if unpriced:
            materials = stored("C5_R")
        name, kei = named[key]
        lines.append("\t".join([str(n), rc.display(key), name, units.get(kei, ""), "1",
                                money(wages + machines + materials),
                                "Зарплата рабочих", money(wages), "Эксплуатация машин", money(machines),
                                "в т.ч. зарплата машинистов", money(machinists), "Материалы", money(materials)]))
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write("".join(l + "\n" for l in lines))
    print("\n".join(lines))


if __name__ == "__main__":
    main()
