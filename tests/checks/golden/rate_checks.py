"""The expected protocols of checks 15, 20, 34, 35 and 36 on a generated base of
kind "G", worked out from its tables alone (python3-dbfread through the
acceptance suite's reader), in the current region 01:

    /usr/bin/python3 rate_checks.py BASE_FOLDER OUT_FOLDER

Prices are the decimal texts of the price files, consumptions those of the
resource parts; amounts are their exact decimal products, rounded half away
from zero. A bound of TT\\tt.dbf is the stored key of the position printed
as it; a bound that names no position splits to nothing and drops its range.
"""

import os
import sys
from decimal import Decimal, ROUND_HALF_UP

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "acceptance"))
import basefiles as b  # noqa: E402

REGION = "01"
EMPTY_TABLE = b"\x11\x11\x20"


def number(text):
    """A packed number's text read as the price reader does: blank is 0."""
    t = b.unpack(text).strip()
    try:
        return Decimal(t) if t else Decimal(0)
    except Exception:
        return Decimal(0)


def consumption(text):
    t = b.unpack(text).strip()
    try:
        return Decimal(t)
    except Exception:
        return Decimal(0)


def round2(d):
    return d.quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)


def text2(d):
    """"%f" cut of its trailing zeros down to two decimals."""
    t = "%f" % d
    while t.endswith("0") and len(t) - t.index(".") - 1 > 2:
        t = t[:-1]
    return t


def display(key):
    """The display code of a key: resources and transport "С101-0008", norms
    "Е01-01-001-01", carriage machines of three groups "Х310-05001-2", product
    codes "О3611000001" (docs/FORMATS.md)."""
    letter = key[0:1].decode("cp866")
    sbor = b.unpack(key[1:4]).strip()
    poz = (b.unpack(key[7:9]) + key[9:10].decode("cp866")).strip()
    if letter.lower() == "о":  # product codes: the first ten digits, "-" and the suffix when there is one
        suffix = key[9:10]
        return letter + b.unpack(key[1:8])[:10] + ("" if suffix == b"\x11" else "-" + suffix.decode("cp866"))
    if key[4:7] == EMPTY_TABLE:
        return letter + sbor + "-" + poz
    if letter.lower() == "х":
        return letter + sbor + "-" + (b.unpack(key[4:6]) + key[6:7].decode("cp866")).strip() + "-" + poz
    return b.norm_code_g(key)


def key_of(r):
    return r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]


def upper_key(key):
    return key[0:1].decode("cp866").upper().encode("cp866") + key[1:]


class Base:
    def __init__(self, folder):
        self.folder = folder
        self.prices = {}
        for kind in "celmotuxz":
            try:
                path = b.table_path(folder, "ZEN/z_poz_%s.dbf" % kind)
            except KeyError:
                continue
            for r in b.live_records(path):
                self.prices.setdefault(key_of(r), (kind, r))  # the first of repeated records
        self.parts = {}
        for r in b.live_records(b.table_path(folder, "ZEN/r_poz_c.dbf")):
            lines = self.parts.setdefault(key_of(r), [])
            for i in range(len(r["KOD"]) // 10):
                code = r["KOD"][10 * i:10 * i + 10]
                if code[0:1] == b" ":
                    continue
                lines.append((code, r["RASH_6"][6 * i:6 * i + 6]))
        positions = [r for r in b.live_records(b.table_path(folder, "ZEN/o_poz.dbf")) if b.oem(r["ROST"]) == "А"]
        self.walk = sorted((key_of(r) for r in positions))

    def field(self, key, name):
        found = self.prices.get(upper_key(key))
        return None if found is None else found[1].get(name + REGION)

    def price(self, key, which):
        """A resource line's price 1 (labour C2, material C5, machine C3) or a machine's price 2 (C4)."""
        letter = key[0:1].decode("cp866").lower()
        name = {"з": "C2_R", "с": "C5_R", "х": "C3_X"}[letter] if which == 1 else "C4_X"
        value = self.field(key, name)
        d = number(value) if value is not None else Decimal(0)
        return d if d > 0 else Decimal(0)

    def lines(self, key):
        return [(display(code), code, consumption(rash)) for code, rash in self.parts.get(key, [])]


def kind_of(code):
    return code[0].lower()


def rates(base, letters):
    return [k for k in base.walk if k[0:1].decode("cp866").lower() in letters]


def check15(base):
    out = []
    for key in rates(base, "ецурэ*кбт"):
        c = [base.field(key, n) for n in ("C2_R", "C3_R", "C5_R")]
        has = [v is not None and number(v) > 0 for v in c]
        labour = machine = material = False
        for code, raw, _ in base.lines(key):
            if not ("А" <= code[0] <= "Я") or code == "З1000-0001" or code.startswith("С999-"):
                continue
            labour |= kind_of(code) == "з"
            material |= kind_of(code) == "с"
            machine |= kind_of(code) == "х"
        kod = display(key)
        for holds, text in (
                (has[0] and not labour, " имеет С2, но не содержит ни одного учтенного трудового ресурса"),
                (has[1] and not machine, " имеет С3, но не содержит ни одной учтенной машины"),
                (has[2] and not material, " имеет С5, но не содержит ни одного учтенного материала"),
                (labour and not has[0], " имеет учтенные трудовые ресурсы, но не содержит С2"),
                (machine and not has[1], " имеет учтенные машины, но не содержит С3"),
                (material and not has[2], " имеет учтенные материалы, но не содержит С5")):
            if holds:
                out.append(kod + text)
    return out


def check34(base):
    out = []
    for key in rates(base, "у"):
        nr = abs(number(base.field(key, "NR_PRC_R") or b"")) < Decimal("1e-7")
        sp = abs(number(base.field(key, "SP_PRC_R") or b"")) < Decimal("1e-7")
        if nr and sp:
            out.append(display(key) + " не заданы НР и СП.")
        elif nr:
            out.append(display(key) + " не заданы НР.")
        elif sp:
            out.append(display(key) + " не заданы СП.")
    return out


def accurate(amount, percent):
    r = round2(amount)
    return not (abs(r) < Decimal("1e-7") or abs(amount / r * 100 - 100) > percent)


def check35(base, percent=2):
    out = []
    for key in rates(base, "у"):
        for code, raw, rash in base.lines(key):
            if code.upper() == "З1000-0001" or kind_of(code) not in "зсх":
                continue
            p2 = base.price(raw, 2) if kind_of(code) == "х" else Decimal(0)
            if not accurate(rash * base.price(raw, 1), percent) or (p2 >= Decimal("1e-7") and
                                                                    not accurate(rash * p2, percent)):
                out.append(display(key) + " " + code + " не удовлетворяет условиям точности")
                break
    return out


def check36(base, z1000=False):
    out = []
    for key in rates(base, "х"):
        stored = number(base.field(key, "C4_X"))
        total = Decimal(0)
        for code, raw, rash in base.lines(key):
            if kind_of(code) != "з" or (not z1000 and code.upper() == "З1000-0001"):
                continue
            total += round2(base.price(raw, 1) * rash)
        total = round2(total)
        if abs(total - stored) > Decimal("1e-7"):
            out.append(display(key) + " ОТм=" + text2(stored) + " не равна расчетному значению " + text2(total))
    return out


def check20(base):
    keys = {display(k): k for k in base.walk}
    ranges = []
    for r in b.live_records(b.table_path(base.folder, "TT/tt.dbf")):
        low, high = (keys.get(b.oem(r[f]).strip()) for f in ("OT", "DO"))
        if low is not None and high is not None:
            ranges.append((low, high))
    return [display(k) + " не найден в файле tt.dbf" for k in base.walk
            if not any(low <= k <= high for low, high in ranges)]


PHRASES = {
    20: "наличия диапазонов для технических частей в файле tt.dbf",
    15: "у закрытых расценок наличия цен и соответствующих ресурсов.",
    34: "наличие НР и СП для укрупненных расценок",
    35: "точности расчета укрупненных расценок",
    36: "соответствие ОТм ресурсной части у мащин",
}


def main():
    folder, out = sys.argv[1], sys.argv[2]
    base = Base(folder)
    # The base and region lines as every check's protocol has them.
    with open(os.path.join(os.path.dirname(__file__), "check11.txt"), "rb") as f:
        heading = f.read().decode("cp1251").split("\r\n")[2:4]
    for n, make in ((15, check15), (20, check20), (34, check34), (35, check35), (36, check36)):
        lines = make(base)
        text = "Протокол проверки " + PHRASES[n] + "\n\n" + "\n".join(heading) + "\n\n"
        text += "".join("%d: %s\n" % (i + 1, l) for i, l in enumerate(lines))
        with open(os.path.join(out, "check%d.txt" % n), "wb") as f:
            f.write(text.replace("\n", "\r\n").encode("cp1251"))
        print(n, len(lines))


if __name__ == "__main__":
    main()
