"""Writes the golden protocols of "У соседних позиций в оглавлении" and
"Среднее арифметически для районов" from the tables of demo base G (seed 7,
--plant-faults) with the prices the tests write first (PLANTED), read with
python3-dbfread apart from the program:

  /usr/bin/python3 neighbour_prices.py <base folder> <out folder>

Reference region 01 (the one the base opens in); regions chosen 02, 03 for
the neighbours, 02 03 51 52 53 for the mean (percentage 20). Scopes: every
closed material (book variant 1) and the nodes of С102-0002 and С103-0001
(variant 2).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from region_prices import FIRST, MATERIAL, code, live_records, table_path, unpack  # noqa: E402

# (material, field, text) written before the base opens.
PLANTED = [("С102-0004", "C5_R03", "5000"), ("С102-0004", "TN5_R03", "5100"),
           ("С103-0002", "C5_R53", "99999")]
LINE = "-" * 49


def number(text):
    text = unpack(text).strip()
    return float(text) if text else 0.0


def float_to_str(v):
    """WString::FloatToStr: seven decimals at most, zero as an empty text."""
    if v == 0:
        return ""
    return ("%.7f" % v).rstrip("0").rstrip(".")


def pad(text, width):
    return text.ljust(width)


class Base:
    def __init__(self, folder):
        self.rows = [r for r in live_records(table_path(folder, "ZEN/o_poz.dbf")) if r["ROST"] == FIRST]
        self.prices = {r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]: r
                       for r in live_records(table_path(folder, "ZEN/z_poz_c.dbf"))}
        units = {}
        for u in live_records(table_path(folder, "Ei1.dbf")):
            units.setdefault(u["KEI"], u["ED_IZ_W"].decode("cp1251").strip())
        self.units = units
        self.regions = {r["RAYON"].decode().strip(): r for r in live_records(table_path(folder, "rayon.dbf"))}
        by_code = {code(self.key(r)): r for r in self.rows if r["TIP"] == MATERIAL}
        self.by_code = by_code
        self.planted = {(by_code[c]["TIP"] + by_code[c]["SBOR"] + by_code[c]["TABL"] + by_code[c]["POZ"], f): float(t)
                        for c, f, t in PLANTED}

    @staticmethod
    def key(r):
        return r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]

    def scope(self, nodes):
        if nodes is None:
            return sorted(((self.key(r), r) for r in self.rows if r["TIP"] == MATERIAL), key=lambda x: x[0])
        out = []
        for n in nodes:
            out += sorted(((self.key(r), r) for r in self.rows if r["DED"] == n), key=lambda x: x[0])
        return out

    def price(self, key, field):
        if (key, field) in self.planted:
            return self.planted[(key, field)]
        p = self.prices.get(key)
        return number(p[field]) if p else 0.0

    def node_scope(self):
        return [self.by_code["С102-0002"]["DED"], self.by_code["С103-0001"]["DED"]]


def gap(x, y):
    base = y if y < x else x
    return abs(x - y) * 100 / base if base > 1e-10 else 0.0


def neighbour(base, nodes, vid, vertical, vp, gorizont, gp):
    field = "C5_R" if vid == 1 else "TN5_R"
    ref = base.regions["01"]
    lines = ["Протокол проверки соответствия " + ("сметных " if vid == 1 else "отпускных ") +
             "цен ресурсов у соседних в оглавлении позиций по эталонному району 01 - " +
             ref["NAIM"].decode("cp866").strip() + "."]
    rows = base.scope(nodes)
    findings = 0
    for g in ("02", "03"):
        region = base.regions[g]
        block = []
        first = True

        def finding(b):
            nonlocal first, findings
            if not block:
                block.extend(["", "Район %s - %s" % (g, region["NAIM"].decode("cp866").strip()), LINE,
                              "         Шифр          |  Цена %s   |  Цена %s  " % ("01", g), LINE])
            if not first:
                block.append("")
            block.extend(b)
            findings += 1
            first = False

        for (k1, r1), (k2, r2) in zip(rows, rows[1:]):
            same = r1["DED"] == r2["DED"] and (nodes is not None or (r1["TIP"] == r2["TIP"] and r1["SBOR"] == r2["SBOR"]))
            if not same:
                continue
            a, b = base.price(k1, field + "01"), base.price(k2, field + "01")
            c, d = base.price(k1, field + g), base.price(k2, field + g)
            c1, c2 = code(k1), code(k2)
            pr = lambda v: pad(float_to_str(v), 10)
            if (a >= b) != (c >= d):
                finding([" %s | %s | %s " % (pad(c1, 21), pr(a), pr(c)), " %s | %s | %s " % (pad(c2, 21), pr(b), pr(d))])
                continue
            if gorizont:
                dev = gap(a, c)
                if dev > gp:
                    finding([" %s | %s | %s " % (pad(c1, 21), pr(a), pr(c)),
                             " %s | %s | %s " % (pad("Расхождение горизонт.", 21), pad(" ", 10), pad("%.2f%%" % dev, 10))])
                continue
            if vertical:
                diff = abs(gap(a, b) - gap(c, d))
                if diff > vp:
                    u1, u2 = base.units.get(r1["KEI"], ""), base.units.get(r2["KEI"], "")
                    finding([" %s | %s | %s | %s" % (pad(c1, 21), pr(a), pr(c), u1),
                             " %s | %s | %s | %s" % (pad(c2, 21), pr(b), pr(d), u2),
                             " %s | %s | %s | " % (pad("Расхождение вертикал.", 21), pad(" ", 10), pad("%.2f%%" % diff, 10))])
        if block:
            lines += block + [LINE]
    if findings:
        lines += ["", "Количество несоответствующих ресурсов: %d" % findings]
    return lines


def mean(base, nodes, share):
    chosen = ["02", "03", "51", "52", "53"]
    lines = ["Протокол проверки соответствия цен ресурсов среднее арифметически."]
    listed = 0
    for k, r in base.scope(nodes):
        prices = [(base.price(k, "C5_R" + g), base.regions[g]["KOD_RAYON"].decode("cp866").strip()) for g in chosen]
        values = sorted(v for v, _ in prices)
        n = len(values)
        h = n // 2
        taken = values[h - 1:h + 2] if n % 2 else values[h - 1:h + 1]
        centre = sum(taken) / len(taken)
        low, high = centre - centre * share, centre + centre * share
        left = [(v, name) for v, name in prices if not (low <= v <= high)]
        if not left:
            continue
        listed += 1
        lines += ["", "Ресурс %s. Средняя цена %.2f" % (code(k), centre)]
        for v, name in left:
            dev = 0.0 if abs(centre) < 1e-15 else abs(v - centre) / abs(centre) * 100
            lines.append("   Район " + pad(name, 10) + " | " + pad(float_to_str(v), 21) + " | " + "%.2f%%" % dev)
    if listed:
        lines += ["", "Количество несоответствующих ресурсов: %d" % listed]
    return lines


def write(path, lines):
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp1251"))


def main(folder, out):
    base = Base(folder)
    for scope, nodes in (("base", None), ("nodes", base.node_scope())):
        for vid, name in ((1, "estimate"), (2, "release")):
            for tests, (vertical, vp, gorizont, gp) in (("plain", (False, 0, False, 0)), ("vertical", (True, 1, False, 0)),
                                                         ("gorizont", (False, 0, True, 20)), ("both", (True, 1, True, 20))):
                write(os.path.join(out, "neighbour_%s_%s_%s.txt" % (name, tests, scope)),
                      neighbour(base, nodes, vid, vertical, vp, gorizont, gp))
        write(os.path.join(out, "mean_%s.txt" % scope), mean(base, nodes, 0.2))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
