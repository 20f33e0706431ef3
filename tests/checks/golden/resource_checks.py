"""The expected protocols of checks 22, 23 (every option on but the abstract
materials'), 24 (the code "*") and 26 on a generated
base of kind "G", worked out from its tables alone (python3-dbfread through
the acceptance suite's reader), in the current region 01:

    /usr/bin/python3 resource_checks.py BASE_FOLDER OUT_FOLDER

Machine values are those of region 01, packed numbers as rate_checks reads
them; a unit's name is ED_IZ of its KEI in Ei1.dbf
(an empty or "!" code has none). Machines of collections Х300 to Х549 are of
the carriage type, spared the component tests. A mass is the leading decimal number of its trimmed text, 0 when there is
none; the gross mass is MAS_B. Positions are walked in the order of their
stored keys, first rows only.
"""

import os
import re
import sys
from decimal import Decimal

sys.path.insert(0, os.path.dirname(__file__))
import rate_checks as rc  # noqa: E402

b = rc.b
LEADING = re.compile(r"\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)")
PHRASES = {22: "расчета машин и механизмов.", 23: "внесения транспортных калькуляций.", 24: "наличия кода ресурса представителя: *.", 26: "массы нетто и брутто у материалов"}


def mass(text):
    m = LEADING.match(text)
    return Decimal(m.group(1)) if m else Decimal(0)


def record(base, key):
    found = base.prices.get(rc.upper_key(key))
    return None if found is None else found[1]


COMPONENTS = ["AMORT_X", "RTO_X", "ZAMENA_X", "SMAZKA_X", "ZPB_X", "BENZ_X", "DT_X", "ELECT_X", "AIR_X",
              "HYDRA_X", "NR_X", "SP_X"]
ENERGIES = [("BENZ", "кг", "у бензина"), ("DT", "кг", "у дизельного топлива"), ("ELECT", "кВт-ч", "у электроэнергии"),
            ("AIR", "м3", "у сжатого воздуха"), ("HYDRA", "кг", "у гидравлической")]
PAIRS = {"HYDRA": "у гидравлической жидкости"}


def units(folder):
    out = {}
    for r in b.live_records(b.table_path(folder, "Ei1.dbf")):
        out.setdefault(r["KEI"], b.oem(r["ED_IZ"]).strip())
    return out


def check22(base, names):
    out = []
    zero = Decimal("1e-10")
    for key in rc.rates(base, "х"):
        r = record(base, key)
        if r is None:
            continue
        value = lambda name: rc.number(r[name + rc.REGION]) if name + rc.REGION in r else Decimal(0)
        cost, wages = value("C3_X"), value("C4_X")
        labour = rc.number(r["TRUD_4"]) if "TRUD_4" in r else Decimal(0)
        parts = [value(n) for n in COMPONENTS]
        carriage = key[0:1].decode("cp866").upper() == "Х" and 300 <= int(b.unpack(key[1:4]).strip()) <= 549
        kod = rc.display(key)
        negative = any(x < 0 for x in parts)
        if cost < zero or (labour > zero and wages < zero):
            if cost >= zero:
                out.append(kod + " у ресурса не внесен один или несколько составных показателей цен")
                continue
            if carriage:
                continue
            if negative:
                out.append(kod + " у ресурса один или несколько составных показателей цен меньше нуля")
            if sum(parts) >= zero:
                out.append(kod + " у ресурса не внесен один или несколько составных показателей цен")
            continue
        if not carriage:
            if negative:
                out.append(kod + " у ресурса один или несколько составных показателей цен меньше нуля")
            whole = wages + sum(parts)
            if abs(cost - whole) > zero:
                out.append("%s стоимость эксплуатации машин %s не равна сумме ее составляющих %s" %
                           (kod, rc.text2(cost), rc.text2(whole)))
        for name, unit, text in ENERGIES:
            code = r.get(name + "_KEI", b"!")
            if names.get(code, "") != unit or code.strip() in (b"", b"!"):
                out.append(kod + " " + text + " единица измерения отлична от ФСНБ")
        for name, unit, text in ENERGIES:
            rash = rc.number(r[name + "_RASH"]) if name + "_RASH" in r else Decimal(0)
            price = value(name + "_X")
            if (rash > zero and price < zero) or (rash < zero and price > zero):
                out.append(kod + " " + PAIRS.get(name, text) + " ценовая или расходная часть равна нулю")
    return out


def statuses(folder):
    out = {}
    for r in b.live_records(b.table_path(folder, "ZEN/o_poz.dbf")):
        if b.oem(r["ROST"]) == "А":
            out[rc.key_of(r)] = b.oem(r.get("STATUS", b"")).strip()
    return out


def check23(base, status):
    out = []
    for key in rc.rates(base, "с"):
        if status.get(key, "") in ("З", "К"):
            continue
        r = record(base, key) or {}
        text = lambda name: b.oem(r.get(name, b"")).strip()
        gross = mass(b.oem(r.get("MAS_B", r.get("MAS", b""))).strip())
        kod = rc.display(key)
        if not text("KTR"):
            out.append(kod + " не задан номер транспортной калькуляции")
        if not text("CLASS"):
            out.append(kod + " класс груза не задан ")
        if not gross > Decimal("1e-10"):
            out.append(kod + " масса брутто не задана.")
            if not text("REP_KOD_TR"):
                out.append(kod + " масса брутто и ресурс представитель не заданы.")
    return out


def check24(base):
    out = []
    for key in base.walk:
        r = record(base, key)
        code = b.oem(r["REP_KOD_TR"]).strip() if r is not None and "REP_KOD_TR" in r else ""
        if code:
            out.append("Ресурс %s имеет код представителя %s " % (rc.display(key), code))
    return out


def check26(base):
    out = []
    zero = Decimal("1e-7")
    for key in rc.rates(base, "с"):
        r = record(base, key)
        if r is None:
            continue
        netto = b.oem(r.get("MAS_N", b"")).strip()
        brutto = b.oem(r.get("MAS_B", r.get("MAS", b""))).strip()
        net, gross = mass(netto), mass(brutto)
        kod = rc.display(key)
        if net < zero and gross > zero:
            out.append("У ресурса %s отсутствует масса нетто, а масса брутто равна %s." % (kod, brutto))
        elif gross < zero and net > zero:
            out.append("У ресурса %s отсутствует масса брутто, а масса нетто равна %s." % (kod, netto))
        elif net - gross > zero:
            out.append("У ресурса %s масса нетто %s превышает массу брутто %s." % (kod, netto, brutto))
    return out


def main():
    folder, out = sys.argv[1], sys.argv[2]
    base = rc.Base(folder)
    with open(os.path.join(os.path.dirname(__file__), "check11.txt"), "rb") as f:
        heading = f.read().decode("cp1251").split("\r\n")[2:4]
    names = units(folder)
    status = statuses(folder)
    for n, make in ((22, lambda base: check22(base, names)), (23, lambda base: check23(base, status)), (24, check24),
                    (26, check26)):
        lines = make(base)
        text = "Протокол проверки " + PHRASES[n] + "\n\n" + "\n".join(heading) + "\n\n"
        text += "".join("%d: %s\n" % (i + 1, l) for i, l in enumerate(lines))
        with open(os.path.join(out, "check%d.txt" % n), "wb") as f:
            f.write(text.replace("\n", "\r\n").encode("cp1251"))
        print(n, len(lines))


if __name__ == "__main__":
    main()
