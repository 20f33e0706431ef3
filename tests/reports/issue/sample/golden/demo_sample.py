"""The resource samples of a generated base of kind "G" as tree texts (one
line an element: depth, "[]", its attributes by name), worked out from the
base's tables alone (python3-dbfread through the acceptance suite's reader):

    /usr/bin/python3 demo_sample.py BASE_FOLDER OUT_FOLDER

One file sample_<case>.txt a case of CASES, and potreb_last.txt: the
requirement list of the collection of the last norm in region 01 (potreb).

- The norms are the first rows (ROST "А") of o_poz.dbf whose type letter is
  a norm letter (е ц у р э * к б т), in the order of their stored keys; a
  range of one collection keeps those of its TIP and SBOR ("last": the
  collection of the last norm).
- Their resource rows in the order of r_poz_c.dbf, each passing in turn:
  a code; a letter з, с, п, х (н only without NotOutputH); open (small
  letter) or closed (capital) as asked; without the materials Сxxx-9xxx and
  "-0000" when asked; the unit weight and the price deviation as below.
- A line is (code with its first letter a capital, name, unit); the first row
  that brings it fixes it. The name is the common name of KOD_NAIM in
  n_poz.dbf, a blank and the own name (demo_estimate.names), of the
  resource's key with a capital letter; the unit ED_IZ of its KEI in Ei1.dbf.
  CodeSrc and CodeAlt are SRC_NORM and ALT_NORM of its first row, trimmed.
- Prices by price file: c, m, p (C5_R, TN5_R), x (C3_X, C4_X), l (C2_R and
  none); a value below 1e-8, or none, is 0 and printed empty; otherwise at
  most seven decimals, no trailing zeros.
- Unit weight: in each chosen region the norm's C2_R (labour but З1000-0001),
  C5_R (materials, п) or C3_R (machines) of its price row; the region is
  tested when that is above 1e-7, and the line passes where
  |100 * consumption * C1 / it - 100| >= the threshold.
- Price deviation: the reference is C1 in region 01 (the current one); none
  above 1e-7 fails; else the line passes where |100 * C1 / reference - 100|
  >= the threshold in some chosen region.
- With CheckC1 a line is kept only when C1 is above 0 in every chosen region.
- Lines in the order of the root collation of their three texts: primary by
  character classes (blank, punctuation, digits, Latin, Cyrillic, letters
  without their case), then the case (small first), then the code points.
- Region elements: Rayon_Name NAIM, Rayon_Code KOD_RAYON, Rayon_Date
  PERIOD_W of a region with RAYON_BASE, else BaseCostDate of nb.ini.
"""

import configparser
import os
import sys
from decimal import Decimal

HERE = os.path.dirname(__file__)
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "checks", "golden"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "reportengine", "golden"))
import rate_checks as rc  # noqa: E402
import resource_checks as res  # noqa: E402
import demo_estimate as de  # noqa: E402

b = rc.b
NORM_LETTERS = "ецурэ*кбт"

# name: (regions, range collection or None, settings)
CASES = {
    "all": (["01"], None, {}),
    "all3": (["01", "02", "51"], None, {}),
    "open": (["01"], None, {"OtkrZakrResurs": 0}),
    "closed": (["01"], None, {"OtkrZakrResurs": 1}),
    "checkc1": (["01", "02", "51"], None, {"CheckC1": 1}),
    "nocxxx": (["01"], None, {"NoPrintCxxx_9xxx": 1}),
    "udelves": (["01", "02", "51"], None, {"UseUdelVes": 1, "UdelVes": "50"}),
    "otklon": (["01", "02", "51"], None, {"UseOtklonCena": 1, "OtklonCena": "15"}),
    "last": (["01"], "last", {}),
    "combined": (["01", "02", "51"], None, {"OtkrZakrResurs": 1, "CheckC1": 1, "UseUdelVes": 1, "UdelVes": "30",
                                            "UseOtklonCena": 1, "OtklonCena": "5"}),
}

PUNCT = " _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$"


def primary(ch):
    low = ch.lower()
    if low in PUNCT:
        return (0, PUNCT.index(low))
    if low.isdigit():
        return (1, ord(low))
    if "a" <= low <= "z":
        return (2, ord(low))
    if low == "ё":
        return (3, ord("е") * 2 + 1)
    if "а" <= low <= "я":
        return (3, ord(low) * 2)
    return (4, ord(low))


def collation(text):
    return ([primary(c) for c in text], [0 if c == c.lower() else 1 for c in text], [ord(c) for c in text])


def line_order(line):
    return tuple(collation(t) for t in line[:3])


def float_text(d):
    if d == 0:
        return ""
    t = "%.7f" % d
    t = t.rstrip("0").rstrip(".")
    return t


def threshold(text):
    try:
        return Decimal(text.strip().replace(",", "."))
    except Exception:
        return Decimal(0)


class Sample:
    def __init__(self, folder):
        self.folder = folder
        self.base = rc.Base(folder)
        # rc.Base reads no price-list file "p".
        for r in b.live_records(b.table_path(folder, "ZEN/z_poz_p.dbf")):
            self.base.prices.setdefault(rc.key_of(r), ("p", r))
        self.units = res.units(folder)
        self.names = de.names(folder)
        self.codes = {}
        for r in b.live_records(b.table_path(folder, "ZEN/o_poz.dbf")):
            if b.oem(r["ROST"]) == "А":
                src = b.oem(r.get("SRC_NORM", b"")).strip()
                alt = b.oem(r.get("ALT_NORM", b"")).strip()
                self.codes[rc.key_of(r)] = (src, alt)
        self.regions = {}
        for r in b.live_records(b.table_path(folder, "rayon.dbf")):
            self.regions[r["RAYON"].decode().strip()] = r
        ini = configparser.ConfigParser()
        with open(os.path.join(folder, "nb.ini"), encoding="cp1251") as f:
            ini.read_string(f.read())
        self.base_date = ini.get("Version", "BaseCostDate", fallback="")

    def field(self, key, name, region):
        found = self.base.prices.get(rc.upper_key(key))
        if found is None:
            return None
        value = found[1].get(name + region)
        return None if value is None else rc.number(value)

    def prices(self, key, region):
        found = self.base.prices.get(rc.upper_key(key))
        if found is None:
            return Decimal(0), Decimal(0)
        kind = found[0]
        fields = {"c": ("C5_R", "TN5_R"), "m": ("C5_R", "TN5_R"), "p": ("C5_R", "TN5_R"), "x": ("C3_X", "C4_X"),
                  "l": ("C2_R", None)}.get(kind, (None, None))
        out = []
        for name in fields:
            v = self.field(key, name, region) if name else None
            out.append(v if v is not None and v >= Decimal("1e-8") else Decimal(0))
        return tuple(out)

    def rayon(self, code):
        r = self.regions[code]
        date = r["PERIOD_W"].decode("cp1251").strip() if r["RAYON_BASE"].strip() else self.base_date
        return "1 [] Is_Rayon=1; Rayon_Code=%s; Rayon_Date=%s; Rayon_Name=%s" % (
            b.oem(r["KOD_RAYON"]).strip(), date, b.oem(r["NAIM"]).strip())

    def run(self, regions, sbornik, s):
        otkr = s.get("OtkrZakrResurs", 2)
        lines, seen = [], set()
        for key in self.base.walk:
            letter = key[0:1].decode("cp866").lower()
            if letter not in NORM_LETTERS:
                continue
            if sbornik is not None and key[0:4] != sbornik:
                continue
            for display, code, cons in self.base.lines(key):
                first = display[0]
                low = first.lower()
                if low not in "зспх" and not (low == "н" and not s.get("NotOutputH", 1)):
                    continue
                if otkr == 0 and first != low:
                    continue
                if otkr == 1 and first == low:
                    continue
                if s.get("NoPrintCxxx_9xxx") and low == "с" and (display.split("-", 1)[1:2] and
                                                               display.split("-", 1)[1].startswith("9")
                                                               or display.endswith("-0000")):
                    continue
                prices = [self.prices(code, r) for r in regions]
                if s.get("UseUdelVes"):
                    limit = threshold(s.get("UdelVes", ""))
                    passed = False
                    for r, (c1, _) in zip(regions, prices):
                        if low == "з" and display.upper() != "З1000-0001":
                            q = self.field(key, "C2_R", r)
                        elif low in "сп":
                            q = self.field(key, "C5_R", r)
                        elif low == "х":
                            q = self.field(key, "C3_R", r)
                        else:
                            continue
                        if q is None or q <= Decimal("1e-7"):
                            continue
                        if abs(100 * cons * c1 / q - 100) >= limit:
                            passed = True
                            break
                    if not passed:
                        continue
                if s.get("UseOtklonCena"):
                    limit = threshold(s.get("OtklonCena", ""))
                    ref = self.prices(code, "01")[0]
                    if ref <= Decimal("1e-7") or not any(abs(100 * c1 / ref - 100) >= limit for c1, _ in prices):
                        continue
                upper = first.upper() + display[1:]
                ukey = rc.upper_key(code)
                name, kei = self.names.get(ukey, (" ", b""))
                unit = self.units.get(kei, "")
                line = (upper, name, unit)
                if line in seen:
                    continue
                if s.get("CheckC1") and not all(c1 > 0 for c1, _ in prices):
                    continue
                seen.add(line)
                src, alt = self.codes.get(ukey, ("", ""))
                lines.append(line + (src, alt, prices))
        lines.sort(key=line_order)
        out = ["0 [] RayonsCount=%d" % len(regions)] + [self.rayon(r) for r in regions]
        for code, name, unit, src, alt, prices in lines:
            out.append("1 [] Code=%s; CodeAlt=%s; CodeSrc=%s; EdIzm=%s; Name=%s" % (code, alt, src, unit, name))
            for c1, c2 in prices:
                out.append("2 [] C1=%s; C2=%s" % (float_text(c1), float_text(c2)))
        return "".join(l + "\n" for l in out)


def potreb(sample, sbornik, region):
    """The requirement list of the collection's norms in the region: a line a
    labour, material or machine code (its first letter a capital), the sum of
    its consumptions over the norms (quantity 1 each; a line whose consumption
    is not above 0, "---" included, adds nothing), its C1 there and its
    name (as the samples name a line), by the codes' 1251 bytes:
    "code<TAB>quantity<TAB>C1<TAB>name"."""
    sums, prices, names = {}, {}, {}
    for key in sample.base.walk:
        if key[0:1].decode("cp866").lower() not in NORM_LETTERS or key[0:4] != sbornik:
            continue
        for display, code, cons in sample.base.lines(key):
            if display[0].lower() not in "зсх":
                continue
            upper = display[0].upper() + display[1:]
            if cons <= 0:
                continue
            sums[upper] = sums.get(upper, Decimal(0)) + cons
            prices[upper] = sample.prices(code, region)[0]
            names[upper] = sample.names.get(rc.upper_key(code), (" ", b""))[0]
    return "".join("%s\t%s\t%s\t%s\n" % (c, sums[c].normalize(), float_text(prices[c]) or "0", names[c])
                   for c in sorted(sums, key=lambda c: c.encode("cp1251")))


def main():
    folder, out = sys.argv[1], sys.argv[2]
    sample = Sample(folder)
    for name, (regions, sbornik, settings) in CASES.items():
        if sbornik == "last":
            sbornik = [k for k in sample.base.walk if k[0:1].decode("cp866").lower() in NORM_LETTERS][-1][0:4]
        with open(os.path.join(out, "sample_%s.txt" % name), "w", encoding="utf-8", newline="\n") as f:
            f.write(sample.run(regions, sbornik, settings))
    last = [k for k in sample.base.walk if k[0:1].decode("cp866").lower() in NORM_LETTERS][-1][0:4]
    with open(os.path.join(out, "potreb_last.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write(potreb(sample, last, "01"))


if __name__ == "__main__":
    main()
