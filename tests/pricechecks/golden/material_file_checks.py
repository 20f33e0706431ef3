"""Writes the golden protocols of the checks of the materials price file
z_poz_c.dbf on demo base G (seed 7, --plant-faults) in region 01, worked out
from its tables (the acceptance suite's dBASE reader) apart from the program:

  /usr/bin/python3 material_file_checks.py <base folder> <out folder>

Records are taken in key order (TIP+SBOR+TABL+POZ), each with its own
values; a blank packed number is 0. Numbers print with at most seven
decimals, trailing zeros cut, 0 as an empty text.

- kind27.txt: the transport costs of a material from its calculation: the
  tariff TR_RASHOD of the row "И" of TR_CALC/ktr.dbf for its KTR and region
  01 (else region "*"), to two places, times the gross mass MAS_B ("," read
  as ".") in tonnes, times 0.001 in any other unit (the name of MAS_KEI in
  Ei1.dbf); then storage costs (release price + costs) x STORE_PRC / 100 and
  the estimate price, each to two places, halves away from zero.
- kind28.txt: the abstract materials (Cxxx-9xxx), of which demo base G has
  none: the heading alone.
- kind29.txt (the materials file ticked alone, every position): "C1" the
  estimate price, "C2" the release price, "ТР" and "ЗСР", each below zero and
  with more than two decimals.
"""

import os
import re
import sys
from decimal import Decimal, ROUND_HALF_UP

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "acceptance"))
import basefiles as b  # noqa: E402

REGION = "01"
ZERO = Decimal("1e-10")
LEADING = re.compile(r"\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)")


def number(text):
    t = b.unpack(text).strip()
    try:
        return Decimal(t) if t else Decimal(0)
    except Exception:
        return Decimal(0)


def leading(text):
    m = LEADING.match(text)
    return Decimal(m.group(1)) if m else Decimal(0)


def round_to(d, places):
    return d.quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP)


def float_text(d):
    if d == 0:
        return ""
    t = "%.7f" % round_to(d, 7)
    return t.rstrip("0").rstrip(".")


def code(key):
    letter = key[0:1].decode("cp866")
    return letter + b.unpack(key[1:4]).strip() + "-" + b.unpack(key[7:9]).strip() + key[9:10].decode("cp866").strip()


def materials(folder):
    rows = [r for r in b.live_records(b.table_path(folder, "ZEN/z_poz_c.dbf"))]
    key = lambda r: r["TIP"] + r["SBOR"].ljust(3) + r["TABL"].ljust(3) + r["POZ"].ljust(3)
    return sorted(rows, key=key), key


def tariffs(folder):
    out = {}
    for r in b.live_records(b.table_path(folder, "TR_CALC/ktr.dbf")):
        if b.oem(r["VID"]).strip() == "И":
            out.setdefault((b.oem(r["KTR"]).strip(), b.oem(r["RAYON"]).strip()), b.oem(r["TR_RASHOD"]).strip())
    return out


def units(folder):
    out = {}
    for r in b.live_records(b.table_path(folder, "Ei1.dbf")):
        out.setdefault(r["KEI"], b.oem(r["ED_IZ"]).strip())
    return out


def kind27(folder):
    out = []
    rows, key = materials(folder)
    rates, names = tariffs(folder), units(folder)
    for r in rows:
        kod = code(key(r))
        if re.match(r"С[^-]*-9", kod):
            continue
        p1, p2 = number(r["C5_R" + REGION]), number(r["TN5_R" + REGION])
        mass = leading(b.oem(r.get("MAS_B", r.get("MAS", b""))).strip().replace(",", "."))
        store_prc, t0 = number(r["STORE_PRC"]), number(r["TR_R" + REGION])
        unit = names.get(r["MAS_KEI"], "").lower().strip()
        ktr = b.oem(r["KTR"]).strip()
        tr = None
        if not ktr:
            out.append(kod + " Не задан номер транспортной калькуляции.")
        elif not mass > ZERO:
            out.append(kod + " Масса брутто не задана.")
        elif (ktr, REGION) not in rates and (ktr, "*") not in rates:
            out.append("%s Код транспортной калькуляции %s не найден в справочнике калькуляций для района %s." %
                       (kod, ktr, REGION))
        else:
            rate = round_to(leading(rates.get((ktr, REGION), rates.get((ktr, "*")))), 2)
            t = rate * mass if unit == "т" else rate * mass * Decimal("0.001")
            if t > ZERO:
                tr = round_to(t, 2)
        if tr is None:
            out.append(kod + " Не удалось рассчитать транспортные расходы.")
            continue
        store = round_to((p2 + tr) * store_prc * Decimal("0.01"), 2)
        estimate = p2 + tr + store
        estimate = round_to(Decimal(0) if estimate < ZERO else estimate, 2)
        if abs(t0 - tr) > ZERO:
            out.append("%s Рассчетные транспортные расходы (%s) не совпадают с базовыми (%s)." %
                       (kod, float_text(tr), float_text(t0)))
        if abs(estimate - p1) > ZERO:
            out.append("%s Рассчетная сметная цена (%s) не совпадает с базовой (%s)." %
                       (kod, float_text(estimate), float_text(p1)))
    return out


def kind29(folder):
    out = []
    rows, key = materials(folder)
    for r in rows:
        kod = code(key(r))
        for label, field in (("C1", "C5_R"), ("C2", "TN5_R"), ("ТР", "TR_R"), ("ЗСР", "STORE_R")):
            x = number(r[field + REGION])
            if x < -ZERO:
                out.append('%s Значение "%s" меньше нуля.' % (kod, label))
            if abs(x - round_to(x, 2)) > ZERO:
                out.append('%s Значение "%s" количество знаков больше 2 (%s).' % (kod, label, float_text(x)))
    return out


def write(out, name, heading, lines):
    text = heading + "\n\n" + "".join("%d: %s\n" % (i + 1, l) for i, l in enumerate(lines))
    with open(os.path.join(out, name), "wb") as f:
        f.write(text.replace("\n", "\r\n").encode("cp1251"))
    print(name, len(lines))


def main():
    folder, out = sys.argv[1], sys.argv[2]
    write(out, "kind27.txt", "Протокол проверки расчета сметных цен по транспортным калькуляциям.", kind27(folder))
    write(out, "kind28.txt", "Протокол проверки сметной цены в НБ и рассчитанную по транспортным калькуляциям.", [])
    write(out, "kind29.txt", "Протокол проверки наличия отрицательных и некорректных цен.", kind29(folder))


if __name__ == "__main__":
    main()
