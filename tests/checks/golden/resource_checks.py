"""The expected protocols of checks 21 and 25 (without a control base), 22, 23 (every option on but the abstract
materials'), 24 (the code "*") and 26 on a generated
base of kind "G", worked out from its tables alone (python3-dbfread through
the acceptance suite's reader), in the current region 01:

    /usr/bin/python3 resource_checks.py BASE_FOLDER OUT_FOLDER [CONTROL_FOLDER]

With a control base (a copy of the base, named and placed as CONTROL says)
also check21_control.txt and check25_control.txt.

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
CONTROL = ("Эталонная база", "Московская область")
PHRASES = {21: "расчета материальных ресурсов.", 25: "таблицы замены ресурсов (файл r_zamena.dbf)", 22: "расчета машин и механизмов.", 23: "внесения транспортных калькуляций.", 24: "наличия кода ресурса представителя: *.", 26: "массы нетто и брутто у материалов"}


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


def controlled(control, key, kod, out):
    """The control base's values of a position (a first row there), or None
    with the line "not found"."""
    if rc.upper_key(key) not in {rc.upper_key(k) for k in control.walk}:
        out.append("Ресурс %s текущей базы не найден в исходной базе" % kod)
        return None
    r = record(control, key)
    return lambda name: rc.number(r[name]) if r is not None and name in r else Decimal(0)


def check21(base, money="руб.", control=None):
    """A material's estimate and release prices are -1 without its price
    record, its costs and percentages 0; a blank field is 0. Sums and
    percentage costs against 1e-7, the rest against 1e-10; costs by the
    percentage rounded to two places, halves away from zero. With a control
    base (its Base), a missing transport cost counts when the release price
    times the control's TR_PRC_R (no 0.01) rounds above 0, a missing storage
    percentage when the control's STORE_PRC is above 0; a material it lacks
    is "not found" each time it is asked."""
    out = []
    zero, delta = Decimal("1e-10"), Decimal("1e-7")
    for key in rc.rates(base, "с"):
        r = record(base, key)
        kod = rc.display(key)
        value = lambda name: rc.number(r[name]) if r is not None and name in r else Decimal(0)
        estimate = value("C5_R" + rc.REGION) if r is not None else Decimal(-1)
        release = value("TN5_R" + rc.REGION) if r is not None else Decimal(-1)
        store, store_prc = value("STORE_R" + rc.REGION), value("STORE_PRC")
        tr, tr_prc = value("TR_R" + rc.REGION), value("TR_PRC_R" + rc.REGION)
        if re.match(r"С[^-]*-9", kod) and not estimate > zero:
            continue
        by_prc = rc.round2((release + tr) * store_prc * Decimal("0.01"))
        if estimate > zero or release > zero or store > zero or tr > zero:
            if estimate < zero:
                out.append(kod + " у ресурса нулевая сметная цена при одной или нескольких ненулевых составляющих")
            elif release < zero:
                out.append(kod + " у ресурса нулевая отпускная цена при одной или нескольких ненулевых составляющих")
            elif abs(estimate - release) > zero:
                if store < zero and store_prc > zero and by_prc > zero:
                    out.append(kod + " у ресурса отсутствуют заготовительно-складские расходы")
                elif tr < zero:
                    if control is None:
                        out.append(kod + " у ресурса отсутствуют транспортные расходы")
                    else:
                        c = controlled(control, key, kod, out)
                        if c is not None and rc.round2(release * c("TR_PRC_R" + rc.REGION)) > zero:
                            out.append(kod + " у ресурса отсутствуют транспортные расходы")
        total = release + tr + store
        if abs(estimate - total) > delta:
            out.append("%s сметная цена %s не равна сумме ее составляющих %s" % (kod, rc.text2(estimate), rc.text2(total)))
        if store_prc < zero:
            if control is None:
                out.append(kod + " у ресурса не задан процент заготовительно-складских расходов")
            else:
                c = controlled(control, key, kod, out)
                if c is not None and c("STORE_PRC") > zero:
                    out.append(kod + " у ресурса не задан процент заготовительно-складских расходов")
        if abs(store - by_prc) > delta and store_prc > zero:
            out.append("%s у ресурса рассчитанное по проценту значение ЗСР: %s %s, не совпадает с базовым %s %s " %
                       (kod, rc.text2(by_prc), money, rc.text2(store), money))
        tr_by_prc = rc.round2(release * tr_prc * Decimal("0.01"))
        if abs(tr - tr_by_prc) > delta and tr_prc > zero:
            out.append("%s у ресурса рассчитанное по проценту значение транспортных расходов: %s %s, не совпадает с "
                       "базовым %s %s" % (kod, rc.text2(tr_by_prc), money, rc.text2(tr), money))
    return out


def rash_number(text):
    """A consumption text's leading decimal number; "---" and other texts 0."""
    return mass(text.strip())


def history(folder):
    """The replacement records by norm, by chain (ID) and running number:
    (ID, status, old key, old consumption, new key, new consumption), keys of
    ten bytes, consumptions unpacked and trimmed."""
    out = {}
    for r in b.live_records(b.table_path(folder, "ZEN/r_zamena.dbf")):
        side = lambda s: (r["TIP_R_" + s] + r["SBOR_R_" + s].ljust(3) + r["TABL_R_" + s].ljust(3) +
                          r["POZ_R_" + s].ljust(3), b.unpack(r["RASH_" + s]).strip())
        out.setdefault(rc.key_of(r), []).append(
            (r["ID"], r["PORYADOK"], b.oem(r["STATUS"]).strip()) + side("OLD") + side("NEW"))
    return {k: [x[:1] + x[2:] for x in sorted(v, key=lambda x: (x[0], x[1]))] for k, v in out.items()}


def check25(base, records, control=None):
    """The last record of each chain, unless deleted ("У"): the resource it
    leaves (the new side, else the old) is looked for in the norm's part by
    display code and consumption (1e-10). The chain back from it: the last
    "И" or "З" record whose new side is that resource (1e-8), not left again
    later in its chain; its chain's first old side. Not among the base's
    first rows: Z2; the resource itself: Z3."""
    out = []
    positions = {rc.upper_key(k) for k in base.walk}
    for key in rc.rates(base, "ецурэ*кбт"):
        rs = records.get(key, [])
        norm = rc.display(key)
        lines = [(code.lower(), rash) for code, _, rash in base.lines(key)]
        for i, (rid, status, old, old_rash, new, new_rash) in enumerate(rs):
            if i + 1 < len(rs) and rs[i + 1][0] == rid or status == "У":
                continue
            end, rash = (new, new_rash) if new.strip() else (old, old_rash)
            kod = rc.display(end)
            if not any(code == kod.lower() and abs(value - rash_number(rash)) < Decimal("1e-10") for code, value in lines):
                out.append("Ошибка в таблице замены ресурсов ресурса %s расценки %s" % (kod, norm))
            first = None
            for j in range(len(rs) - 1, -1, -1):
                z = rs[j]
                if z[1] not in ("И", "З") or rc.upper_key(z[4]) != rc.upper_key(end):
                    continue
                if not abs(rash_number(z[5]) - rash_number(rash)) < Decimal("1e-8"):
                    continue
                if any(y[0] == z[0] and rc.upper_key(y[2]) == rc.upper_key(end) for y in rs[j + 1:]):
                    continue
                first = next(y for y in rs if y[0] == z[0])
                break
            if first is None:
                continue
            last, last_rash = first[2], first[3]
            if rc.upper_key(last) not in positions:
                out.append("Ошибка в таблице замены ресурсов расценки %s - ресурс %s не найден в НБ." %
                           (norm, rc.display(last)))
            elif rc.upper_key(last) == rc.upper_key(end) and abs(rash_number(last_rash) - rash_number(rash)) < Decimal("1e-8"):
                out.append("Ошибка в таблице замены ресурсов ресурса %s расценки %s (ресурс заменен сам на себя)" %
                           (rc.display(last), norm))
        if control is not None:
            out += against_control(control, key, rs)
    return out


def against_control(control, key, rs):
    """The first record of each chain (deleted ones too): its old resource
    and consumption against the control base's norm: the norm missing; the
    first line of the old code with another consumption (1e-10), its text as
    stored; the old code missing from it."""
    out = []
    norm = rc.display(key)
    found = rc.upper_key(key) in {rc.upper_key(k) for k in control.walk}
    seen = None
    for i, (rid, status, old, old_rash, new, new_rash) in enumerate(rs):
        if i > 0 and rid == seen:
            continue
        seen = rid
        if not found:
            out.append("В эталонной НБ (ГЭСН) отсутствует норма %s" % norm)
            continue
        kod = rc.display(old).strip()
        rows = [(c.lower().strip(), value, text) for c, value, text in control_lines(control, key)]
        row = next((x for x in rows if x[0] == kod.lower()), None)
        if row is not None:
            if abs(row[1] - rash_number(old_rash)) > Decimal("1e-10"):
                out.append("У расценки %s расход ресурса %s: %s отличается от эталонной НБ (ГЭСН): %s" %
                           (norm, kod, old_rash, row[2]))
        elif kod:
            out.append("В эталонной НБ (ГЭСН) в норме %s отсутствует ресурс %s" % (norm, kod))
    return out


def control_lines(base, key):
    """A norm's lines: code, consumption, its text ("---" read as "П")."""
    text = lambda rash: "П" if b.unpack(rash).strip() == "---" else b.unpack(rash).strip()
    return [(rc.display(code), rc.consumption(rash), text(rash)) for code, rash in base.parts.get(key, [])]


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
    control = rc.Base(sys.argv[3]) if len(sys.argv) > 3 else None
    with open(os.path.join(os.path.dirname(__file__), "check11.txt"), "rb") as f:
        heading = f.read().decode("cp1251").split("\r\n")[2:4]
    names = units(folder)
    status = statuses(folder)
    records = history(folder)
    for n, make in ((21, check21), (22, lambda base: check22(base, names)), (23, lambda base: check23(base, status)), (24, check24),
                    (25, lambda base: check25(base, records)),
                    (26, check26)):
        lines = make(base)
        text = "Протокол проверки " + PHRASES[n] + "\n\n" + "\n".join(heading) + "\n\n"
        text += "".join("%d: %s\n" % (i + 1, l) for i, l in enumerate(lines))
        with open(os.path.join(out, "check%d.txt" % n), "wb") as f:
            f.write(text.replace("\n", "\r\n").encode("cp1251"))
        print(n, len(lines))
    if control is None:
        return
    # The control base as the golden test chooses it: a copy of the base.
    phrases = {21: "расчета материальных ресурсов с контролем по исходной НБ %s район 01: %s\n" % CONTROL,
               25: PHRASES[25]}
    for n, lines in ((21, check21(base, control=control)), (25, check25(base, records, control))):
        text = "Протокол проверки " + phrases[n] + "\n\n" + "\n".join(heading) + "\n\n"
        text += "".join("%d: %s\n" % (i + 1, l) for i, l in enumerate(lines))
        with open(os.path.join(out, "check%d_control.txt" % n), "wb") as f:
            f.write(text.replace("\n", "\r\n").encode("cp1251"))
        print(n, "with the control base", len(lines))


if __name__ == "__main__":
    main()
