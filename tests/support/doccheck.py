"""Checks a printed document against the base it was made from, apart from the
program: the base read by python3-dbfread, the document as LibreOffice lays it
out (an RTF converted to flat ODT, `--convert-to fodt`) or a SpreadsheetML
workbook (.xml) as it stands.

  /usr/bin/python3 doccheck.py BASE DOCUMENT [--regions 01,51] [--kind G|M|4] [--second BASE]

The base's kind is the one SM_R/instal.dbf of its installation gives it
unless --kind names it (without the list: "G" with Ei1.dbf, else "M").

The document is read as table rows of cells (a covered cell of a span is
None), and a paragraph outside the tables "CODE NAME" (the title of a
one-norm document) as the row [CODE, NAME]. A row opens the block of a
position when one of its cells is a code of the base (o_poz.dbf, main rows),
printed with or without its type letter (either case), a machine's also
without dashes, a digit code "о" by its first ten digits, in kind "M" with its
collection "N.NNNN", in kind "4" as collection, part letter, table, position
("Е2-Б-1-1"); in kind "4" an ABC code of the dictionaries (DOP/abc_0.dbf,
abc_n.dbf beside the base) by its digits, priced by ZEN/z_poz_a.dbf. The rows
after it whose first filled cell is a number or a region label ("01", "01-Т")
continue the block with all regions' values; a row "Район 01" with the values
of region 01 (numbers within its texts too); a text without numbers (the work
composition) lies between. For each block:
- the name, the cell after the code: the position's name (the common part of
  n_poz.dbf and its own rows of o_poz.dbf, NAIM_W else NAIM), or its tail when
  the head stood earlier in the document, or the name followed by ", unit"
  (kind "4": ", (unit)");
- the unit: a cell naming a unit of Ei1.dbf (Ei2.dbf in "M") is the unit of
  the position's KEI;
- every number with decimals: one of the position's values, rounded as
  printed: the fields of its row of z_poz_<kind>.dbf (the plain ones and those
  of the regions given, all regions without --regions), C2 + C3 + C5 of a
  rate, the index of a current-price region (its price over the same field of
  its base-price region, RAYON_BASE of rayon.dbf), a rate's consumptions (its labour), its machinists' labour (the
  consumption of each machine times its TRUD_4), and in a block below a rate (a
  resource line) the resource's consumption in that rate (r_poz_c.dbf, for an
  enlarged norm also UKRUP/prochie.dbf) and its prices times the consumption;
- a rate is a position with a resource part, machines aside (a machine's part
  is its crew, and a machine stands as a resource line);
- a resource line below a rate: the rate's resource part holds it, and its
  consumption is printed (a rate that part holds, a carriage rate, is such a
  line, though it has a resource part of its own); a rate may stand without its code, by its full name
  beside an empty code cell (the additions print the rate's source code,
  which a base may not have), and then its lines are any such rate's.
Under the headings "Шифр ТЕР" ... "Шифр ГЭСН" (the replacement tables) a row
is two resources side by side, each code, name, unit, consumption: the one a
rate's resource part holds now with its consumption there, beside the one its
chain in the history ZEN/r_zamena.dbf started from ("И" or "З" records of the
rate leading to it) with the consumption the history gives; the two differ. A
third side is the resource of --second that its history leads the replaced
one to in the norm of the same key (unread without --second). A norm's state ("Добавлена",
"Изменена", "Исключена") may stand in place of its name; the rows of a norm
"Исключена" or one the base does not hold are the previous edition's, counted
as unread.
Under the direct costs' heading of the commissioning form ("... (оплта труда
пусконаладочного персонала), руб.") a resource line may stand without its
consumption: that form has no column for it.
A column whose heading says "тыс.руб." holds the values in thousands, compared
divided by 1000 (the heading and the rows may be tables of their own: columns
are counted from the row's end). A column headed "... %" (a share worked from
the document's own sums) is not compared, nor are the sums of rows without a
code; a line whose code is a long number the base does not hold is counted as
unread. "Измеритель:" and the text after it is the measure of the table of
the next rate: 10 ** KEI_0, KEI_1 of ei_1.dbf, KEI_2 of ei_2.dbf (n_tabl.dbf).

Each difference is one line "row N, CODE, FIELD: expected E, got G"; the last
line counts what was compared ("checked: codes 12 names 12 ..."). Exit 1 on a
difference or when no code was found.
"""

import math
import os
import re
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "acceptance"))
from basefiles import live_records, table_path, unpack  # noqa: E402

LETTERS = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя"
KINDS = {}
for letters, kind in (("ЕРКЭИЫ*", "e"), ("ЦБ", "z"), ("У", "u"), ("Т", "t"), ("З", "l"), ("С", "c"), ("М", "m"),
                      ("П", "p"), ("О", "o"), ("Ж", "g"), ("Х", "x")):
    for ch in letters:
        KINDS[ch] = kind
# The direct costs' heading of the commissioning works' form, which prints a
# rate's materials without their consumption.
COMMISSIONING = "(оплта труда пусконаладочного персонала)"
NUMBER = re.compile(r"^-?\d{1,3}(?:[ \u00a0\u202f]\d{3})*(?:[.,]\d+)?$|^-?\d+(?:[.,]\d+)?$")


def rows_of_fodt(path, code=None):
    """The table rows of a flat ODT; with code (a cell text -> a code or
    None), also each paragraph outside the tables that opens with a code, as
    the row [code, the rest] (the title "CODE NAME" of a one-position
    document)."""
    t = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
    p = "{urn:oasis:names:tc:opendocument:xmlns:text:1.0}p"
    row, cell, covered = "{%s}table-row" % t, "{%s}table-cell" % t, "{%s}covered-table-cell" % t
    out = []
    tables = 0
    for event, e in ET.iterparse(path, events=("start", "end")):
        if e.tag == "{%s}table" % t:
            tables += 1 if event == "start" else -1
        if event != "end":
            continue
        if e.tag == row:
            cells = []
            for c in e:
                if c.tag == covered:
                    cells.append(None)
                elif c.tag == cell:
                    cells.append(" ".join("".join(c.itertext()).split()))
            out.append(cells)
            e.clear()
        elif e.tag == p and not tables and code is not None:
            words = " ".join("".join(e.itertext()).split()).split(" ", 1)
            if len(words) == 2 and code(words[0]):
                out.append(words)
    return out


def rows_of_spreadsheetml(path):
    ss = "urn:schemas-microsoft-com:office:spreadsheet"
    out = []
    for r in ET.parse(path).getroot().iter("{%s}Row" % ss):
        cells = []
        for c in r.findall("{%s}Cell" % ss):
            at = c.get("{%s}Index" % ss)
            while at and len(cells) < int(at) - 1:
                cells.append("")
            d = c.find("{%s}Data" % ss)
            cells.append(" ".join("".join(d.itertext()).split()) if d is not None else "")
            cells.extend([None] * int(c.get("{%s}MergeAcross" % ss, "0")))
        out.append(cells)
    return out


def number(raw):
    if not raw.strip(b" "):
        return 0.0
    t = unpack(raw).strip()
    try:
        return float(t) if t else 0.0
    except ValueError:
        return None


def text(r, wide, narrow):
    if wide in r and r[wide].strip():
        return r[wide].decode("cp1251").rstrip(" ")
    return r[narrow].decode("cp866").rstrip(" ") if narrow in r else ""


def joined(rows, wide, narrow):
    rows = sorted(rows, key=lambda r: LETTERS.index(r["ROST"].decode("cp866")))
    width = len(rows[0][wide] if wide in rows[0] else rows[0][narrow])
    out = ""
    for r in rows:
        part = text(r, wide, narrow)
        out += part + (" " if len(part) < width else "")
    return " ".join(out.split())


def printed_codes(key, kind="G"):
    """The printed forms of a key: with its letter, without it, a machine's
    also without dashes. Kind "M": the collection "N.NNNN" (two characters and
    four, without the point, stored). Kind "4": the collection, its part letter
    when it has one, the table (four characters, no suffix) and the position
    ("Е1-12-3", "Е2-Б-1-1"). Digit keys "о": the first ten digits."""
    letter = key[0:1].decode("cp866")
    if letter in "оО":
        digits = unpack(key[1:8])[:10]
        bare = digits + ("-" + key[9:10].decode("cp866") if key[9:10] != b"\x11" else "")
        return [letter + bare, bare]
    sbor = unpack(key[1:4])
    t = unpack(key[4:6]) + key[6:7].decode("cp866")
    p = (unpack(key[7:9]) + key[9:10].decode("cp866")).strip()
    if kind == "4":
        # collection, the part letter when there is one, table, position
        parts = [sbor.strip(), key[4:5].decode("cp866").strip(), unpack(key[5:7]).strip(), p]
        parts = [parts[0]] + [x for x in parts[1:2] if x] + parts[2:]
        while parts and not parts[-1]:
            parts.pop()
        bare = "-".join(parts)
    elif kind == "M":
        parts = [sbor[:2].strip() + "." + sbor[2:].strip(), t.strip(), p]
        while parts and not parts[-1]:
            parts.pop()
        bare = "-".join(parts)
    elif t.strip():
        parts = [sbor.strip(), t[0:2].strip(), (t[2:4] + t[4]).strip(), p]
        while parts and not parts[-1]:
            parts.pop()
        bare = "-".join(parts)
    else:
        bare = sbor.strip() + "-" + p
    forms = [letter + bare, bare]
    if letter.upper() == "Х":
        forms.append(bare.replace("-", ""))
    return forms


def upper(key):
    return key[0:1].decode("cp866").upper().encode("cp866") + key[1:]


def base_kind(folder):
    """The kind the installation's list of bases (SM_R/instal.dbf beside NB/)
    gives the folder; without one, "G" when it has Ei1.dbf, else "M"."""
    folder = os.path.abspath(folder)
    listed = os.path.join(os.path.dirname(os.path.dirname(folder)), "SM_R", "instal.dbf")
    if os.path.exists(listed):
        for r in live_records(listed):
            if r.get("VID", b"").strip() == b"b" and r["BAZ_"].decode("cp866").strip().upper() == \
                    os.path.basename(folder).upper():
                return r["DOP"].decode("cp866").strip() or "G"
    try:
        table_path(folder, "Ei1.dbf")
        return "G"
    except KeyError:
        return "M"


class Base:
    def __init__(self, folder, regions, kind=None):
        self.folder = folder
        self.kind = kind or base_kind(folder)
        every = live_records(table_path(folder, "ZEN/o_poz.dbf"))
        rows = {}
        for r in every:
            rows.setdefault(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"], []).append(r)
        common = {}
        for r in live_records(table_path(folder, "n_poz.dbf")):
            common.setdefault(r["KOD_NAIM"], []).append(r)
        units_table = table_path(folder, "Ei2.dbf" if self.kind == "M" else "Ei1.dbf")
        units = {r["KEI"]: text(r, "ED_IZ_W", "ED_IZ") for r in live_records(units_table)}
        self.unit_texts = {u for u in units.values() if u}
        self.names, self.units, self.codes = {}, {}, {}
        for key, rs in rows.items():
            main = [r for r in rs if r["ROST"] == "А".encode("cp866")]
            if not main:
                continue
            own = joined(rs, "NAIM_W", "NAIM")
            kod = main[0]["KOD_NAIM"]
            head = joined(common[kod], "NAIM_W", "NAIM") if kod in common else ""
            self.names[key] = " ".join((head + " " + own).split())
            last = sorted(rs, key=lambda r: LETTERS.index(r["ROST"].decode("cp866")))[-1]
            self.units[key] = units.get(last["KEI"], "")
            for form in printed_codes(key, self.kind):
                self.codes.setdefault(form, []).append(key)
        self.prices = {}
        if self.kind == "4":
            self._abc(units)
        for kind in sorted(set(KINDS.values())):
            try:
                path = table_path(folder, "ZEN/z_poz_%s.dbf" % kind)
            except KeyError:
                continue
            for r in live_records(path):
                self.prices[upper(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"])] = r
        rayons = live_records(table_path(folder, "rayon.dbf"))
        listed = [r["RAYON"].decode("cp866").strip() for r in rayons]
        # a current-price region -> its base-price region
        self.base_regions = {r["RAYON"].decode("cp866").strip(): r["RAYON_BASE"].decode("cp866").strip()
                             for r in rayons if "RAYON_BASE" in r and r["RAYON_BASE"].strip()}
        self.regions = regions or listed
        self.parts = {}
        for r in live_records(table_path(folder, "ZEN/r_poz_c.dbf")):
            key = upper(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"])
            kod, rash = r["KOD"], r.get("RASH_6", r.get("RASH_1", b""))
            width = 10 if len(kod) % 10 == 0 else 4
            step = len(rash) // max(1, len(kod) // width)
            for i in range(len(kod) // width):
                k = kod[i * width:(i + 1) * width]
                if not k[:1].strip():
                    continue
                # "С101-0002" and "с101-0002" are two resources a rate may hold both of
                self.parts.setdefault(key, {}).setdefault(upper(k), []).append(number(rash[i * step:(i + 1) * step]))
        self.others = self._others()
        # the rates by their full names
        self.rates_named = {}
        for key, name in self.names.items():
            if self.is_rate(key):
                self.rates_named.setdefault(name, []).append(key)
        self.tables = self._tables()
        self.history = self._history()

    def is_rate(self, key):
        """A position with a resource part, but a machine (letter Х): a machine's part is its crew."""
        return upper(key) in self.parts and key[0:1].decode("cp866").upper() != "Х"

    def _history(self):
        """The replacement history (ZEN/r_zamena.dbf): norm key -> chain ID ->
        its records in running order, each (status, old key, old consumption,
        new key, new consumption), keys with their letters upper-cased."""
        out = {}
        try:
            path = table_path(self.folder, "ZEN/r_zamena.dbf")
        except KeyError:
            return out
        records = live_records(path)
        for r in sorted(records, key=lambda r: (r["ID"], r["PORYADOK"])):
            def side(s):
                key = r["TIP_R_" + s] + r["SBOR_R_" + s] + r["TABL_R_" + s] + r["POZ_R_" + s]
                t = unpack(r["RASH_" + s]).strip()
                try:
                    rash = 0.0 if t in ("", "---") else float(t)
                except ValueError:
                    rash = 0.0
                return (upper(key) if key.strip() else None), rash
            norm = upper(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"])
            out.setdefault(norm, {}).setdefault(r["ID"], []).append(
                (r["STATUS"].decode("cp866").strip(),) + side("OLD") + side("NEW"))
        return out

    def replaced(self, norm, key, rash):
        """The resources (key, consumption) the norm held first in the chains
        that end in the resource with that consumption: a change or a
        replacement leads to it and no later record of the chain takes it out."""
        out = []
        for chain in self.history.get(upper(norm), {}).values():
            for i, (status, _, _, new, new_rash) in enumerate(chain):
                if status in ("И", "З") and new == upper(key) and abs(new_rash - rash) < 1e-8 and \
                        not any(later[1] == upper(key) for later in chain[i + 1:]):
                    out.append(chain[0][1:3])
                    break
        return out

    def replacing(self, norm, key, rash):
        """The resources (key, consumption) the chains of the norm lead a
        resource it held to, last: from a change or a replacement of that
        resource with that consumption, else of that resource, that no
        earlier record of its chain brought in."""
        for by_rash in (True, False):
            out = []
            for chain in self.history.get(upper(norm), {}).values():
                for i, (status, old, old_rash, _, _) in enumerate(chain):
                    if status in ("И", "З") and old == upper(key) and \
                            (not by_rash or abs(old_rash - rash) < 1e-8) and \
                            not any(earlier[3] == upper(key) for earlier in chain[:i]):
                        out.append(chain[-1][3:5])
                        break
            if out:
                return out
        return []

    def machinists_labour(self, key):
        """The machinists' labour of a rate: the consumption of each of its
        machines times the machine's TRUD_4 (its machinists' labour an
        hour, z_poz_x.dbf), summed."""
        total = 0.0
        for k, rs in self.parts.get(upper(key), {}).items():
            row = self.prices.get(k)
            for r in rs:
                if r and row is not None and "TRUD_4" in row:
                    total += r * (number(row["TRUD_4"]) or 0.0)
        return total

    def _others(self):
        """The other resources of enlarged norms (UKRUP/prochie.dbf): norm key
        -> resource key -> its consumptions there."""
        out = {}
        try:
            path = table_path(self.folder, "UKRUP/prochie.dbf")
        except KeyError:
            return out
        for r in live_records(path):
            shown = self.code(r["KOD_R"].decode("cp866").strip())
            try:
                rash = float(r["RASH"].decode("cp866").strip().replace(",", "."))
            except ValueError:
                rash = None
            for k in self.codes.get(shown, []) if shown else []:
                out.setdefault(upper(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]), {}).setdefault(upper(k), []).append(
                    rash)
        return out

    def _abc(self, units):
        """The ABC codes of a base of kind "4" (DOP/abc_0.dbf of the
        dictionaries folder above the base, names going on in abc_n.dbf),
        printed as their digits; keys "А" + KOD_ABC as resource parts hold
        them, prices in ZEN/z_poz_a.dbf."""
        dictionaries = os.path.dirname(os.path.abspath(self.folder))
        book = table_path(dictionaries, "DOP/abc_0.dbf")
        rest = live_records(table_path(dictionaries, "DOP/abc_n.dbf"))
        letter = "А".encode("cp866")
        for r in live_records(book):
            name = text(r, "NAIM_W", "NAIM")
            n = unpack(r["N_NAIM"]).strip()
            if n and int(n) > 0:
                name += text(rest[int(n) - 1], "NAIM_W", "NAIM")
            key = letter + r["KOD_ABC"]
            self.names[key] = " ".join(name.split())
            self.units[key] = units.get(r["KEI"], "")
            self.codes.setdefault(unpack(r["KOD_ABC"]).strip(), []).append(key)
        for r in live_records(table_path(self.folder, "ZEN/z_poz_a.dbf")):
            self.prices[upper(r["TIP"] + r["SBOR"])] = r

    def _tables(self):
        def names(table):
            out = {}
            try:
                path = table_path(self.folder, table)
            except KeyError:
                return out
            for r in live_records(path):
                t = text(r, "ED_IZ_W", "ED_IZ") + (text(r, "ED_IZ2_W", "ED_IZ2") if "ED_IZ2" in r else "")
                out.setdefault(r["KEI"], t)
            return out

        measures, extensions = names("ei_1.dbf"), names("ei_2.dbf")
        out = {}
        for r in live_records(table_path(self.folder, "ZEN/n_tabl.dbf")):
            if r["ROST"] != "А".encode("cp866") or r["VID"].strip() != b"T":
                continue
            exponent = unpack(r["KEI_0"]).strip()
            t = str(10 ** int(exponent)) if exponent and int(exponent) > 0 else ""
            for part in (measures.get(r["KEI_1"]), extensions.get(r["KEI_2"])):
                if part:
                    t += " " + part
            out[upper(r["TIP"] + r["SBOR"] + r["TABL"])] = " ".join(t.split())
        return out

    def code(self, text):
        """The printed code of a cell, an open resource's lower-case letter
        read as its upper case; None when the base has no such code."""
        if not text:
            return None
        for form in (text, text[:1].upper() + text[1:]):
            if form in self.codes:
                return form
        return None

    def values(self, key, regions=None):
        """Every number the price row of a key holds for the regions."""
        r = self.prices.get(upper(key))
        if r is None:
            return []
        out = []
        regions = regions or self.regions
        suffixes = tuple("_R" + g for g in regions) + tuple("_X" + g for g in regions) + tuple(
            "_P" + g for g in regions)
        by_region = {}
        for field, raw in r.items():
            if field in ("TIP", "SBOR", "TABL", "POZ"):
                continue
            # (a machine's energy consumptions, BENZ_RASH ..., are plain fields)
            regional = re.search(r"_[RXP][0-9A-Za-z]+$", field) is not None and not field.endswith("_RASH")
            if regional and not field.endswith(suffixes):
                continue
            v = number(raw)
            if v is None:
                try:
                    v = float(raw.decode("cp866").strip().replace(",", "."))
                except ValueError:
                    continue
            out.append(v)
            for g in regions:
                if field.endswith("_R" + g):
                    by_region.setdefault(g, {})[field[:-len(g) - 2]] = v
        for fields in by_region.values():
            if all(c in fields for c in ("C2", "C3", "C5")):
                out.append(fields["C2"] + fields["C3"] + fields["C5"])
        # the index of a current-price region: its price over that of its base-price region
        for g in regions:
            b = self.base_regions.get(g)
            for field in (f for f in r if b and f.endswith("_R" + g)):
                there = r.get(field[:-len(g)] + b)
                here, then = number(r[field]), number(there) if there is not None else None
                if here is not None and then:
                    out.append(here / then)
        return out


# The states of a norm in the additions of replacement tables: whether its rows are the previous edition's.
STATES = {"Добавлена": False, "Изменена": False, "Исключена": True}
THOUSANDS = re.compile(r"тыс\.\s?руб")
EMBEDDED = re.compile(r"(?<![\w.,])-?\d+[.,]\d+(?![\w.,])")


def parse_number(cell):
    if cell is None or not NUMBER.match(cell):
        return None
    t = re.sub(r"[ \u00a0\u202f]", "", cell).replace(",", ".")
    decimals = len(t.split(".")[1]) if "." in t else 0
    return float(t), decimals


def matches(value, decimals, candidates):
    for c in candidates:
        # unrounded: a product such as 0.0081 x 21550 = 174.555 rounds to 174.56 in
        # decimals, and to 174.55 in binary
        if c is not None and abs(c - value) <= 0.5 * 10 ** -decimals + 1e-9 * max(1.0, abs(c)):
            return True
    return False


def check(base, rows, second=None):
    faults = []
    counts = dict.fromkeys(("codes", "names", "units", "measures", "consumptions", "prices", "unread codes",
                            "replacements"), 0)
    seen = set()
    norm = None
    measure = None
    block = None  # (key, code, values)

    def fault(at, code, field, expected, got):
        faults.append("row %d, %s, %s: expected %s, got %s" % (at + 1, code, field, expected, got))

    shares = set()  # columns of shares in per cent, worked from the document's own sums
    no_consumptions = False  # a form with no column of the materials' consumption
    thousands = set()  # columns headed in thousands of roubles, counted from the row's end

    def check_numbers(at, cells, start, key, code, values):
        for j, c in enumerate(cells):
            if j < start or j in shares:
                continue
            parsed = parse_number(c)
            if parsed is None or parsed[1] == 0:
                continue
            counts["prices"] += 1
            if not matches(parsed[0], parsed[1], [v / 1000 for v in values] if j - len(cells) in thousands else values):
                fault(at, code, "number in column %d" % (j + 1), "a value of the base", c)

    sides = []  # the first columns of the resources side by side ("Шифр ТЕР", "Шифр ГЭСН", ...)
    previous = False  # the norm of the rows below is one of the previous edition's

    def side_by_side(at, cells):
        """A row of a replacement table: the resource the norm holds now, its
        name, unit and consumption, beside the resource its chain started from
        (the consumption the history gives), and with a second base the
        resource its history leads the replaced one to.
        """
        segments = [cells[s:e] for s, e in zip(sides, sides[1:] + [len(cells)])]
        read = []
        for i, seg in enumerate(segments[:3]):
            seg = [c or "" for c in seg] + [""] * (4 - len(seg))
            code, name, unit, rash = seg[:4]
            of = base if i < 2 else second
            if i == 2 and (not code or second is None):
                if code:
                    counts["unread codes"] += 1
                break
            if not of.code(code):
                fault(at, code, "code", "a resource of the base" if i < 2 else "a resource of the second base",
                      repr(code))
                return
            key = next((k for k in of.codes[of.code(code)] if of.names[k] == name), of.codes[of.code(code)][0])
            counts["codes"] += 1
            if of.names[key] == name:
                counts["names"] += 1
            elif name:  # the additions print no names
                fault(at, code, "name", repr(of.names[key]), repr(name))
            counts["units"] += 1
            if unit != of.units[key]:
                fault(at, code, "unit", repr(of.units[key]), repr(unit))
            read.append((key, code, parse_number(rash), rash))
        if len(read) == 3:
            # the resource the second base's history leads the replaced one to in the norm of the same key
            other, other_code, other_rash, other_shown = read.pop()
            first, first_code, first_rash = read[1][:3]
            ends = [e for n in norm[0] for e in second.replacing(n, first, first_rash[0] if first_rash else 0.0)]
            counts["consumptions"] += 1
            if other_rash is None or not any(k == upper(other) and abs(r - other_rash[0]) <= 1e-9 * max(1.0, abs(r))
                                             for k, r in ends):
                fault(at, other_code, "replacing resource of " + first_code + " in the second base",
                      " or ".join("%s %g" % (printed_codes(k, second.kind)[0], r) for k, r in ends if k) or
                      "no chain of its history", "%s %s" % (other_code, other_shown))
                return
        (now, code, rash, shown), (first, first_code, first_rash, first_shown) = read
        if rash is None or first_rash is None:
            fault(at, code, "consumption", "a number each side", repr([shown, first_shown]))
            return
        # the consumptions are printed as the tables hold them, not rounded
        close = lambda a, p: abs(a - p[0]) <= 1e-9 * max(1.0, abs(a))
        counts["consumptions"] += 2
        held = [r for n in norm[0] for r in base.parts.get(upper(n), {}).get(upper(now), [])]
        if not any(r is not None and close(r, rash) for r in held):
            fault(at, code, "consumption in " + norm[1], " or ".join("%g" % r for r in held if r is not None) or
                  "none in its resource part", shown)
            return
        chains = [c for n in norm[0] for r in held if r is not None for c in base.replaced(n, now, r)]
        if not any(k == upper(first) and close(r, first_rash) for k, r in chains):
            fault(at, first_code, "replaced resource of " + code + " in " + norm[1],
                  " or ".join("%s %g" % (printed_codes(k, base.kind)[0], r) for k, r in chains) or
                  "no chain of the history", "%s %s" % (first_code, first_shown))
            return
        if upper(first) == upper(now) and close(first_rash[0], rash):
            fault(at, code, "replacement in " + norm[1], "another resource or consumption", "the same")
            return
        counts["replacements"] += 1

    for at, cells in enumerate(rows):
        if "Шифр ГЭСН" in cells:
            sides = [j for j, c in enumerate(cells) if c and c.startswith("Шифр ")]
        if sides and len(cells) > 1 and cells[1] in STATES and not base.code(cells[0]):
            # a norm the open base does not hold: the previous edition's rows follow
            previous, norm, block = True, None, None
            continue
        if len(sides) > 1 and len(cells) > sides[1] and base.code(cells[sides[0]]) and \
                base.code(cells[sides[1]]):
            block = None
            if previous:
                counts["unread codes"] += 1
            elif norm is None:
                fault(at, cells[sides[0]], "replacement", "a norm above it", "none")
            else:
                side_by_side(at, cells)
            continue
        for c in cells:
            if c and c.startswith("Измеритель:"):
                rest = c[len("Измеритель:"):].strip()
                if not rest:
                    following = [x for x in cells[cells.index(c) + 1:] if x]
                    rest = following[0] if following else ""
                measure = (at, rest)
        found = None
        for j, c in enumerate(cells):
            if base.code(c):
                found = j
                break
        if found is None:
            if block is not None:
                filled = [j for j, c in enumerate(cells) if c]
                lead = cells[filled[0]] if filled else ""
                label = lead in base.regions or re.match(r"^\d\d(-\S+)?$", lead)
                decimal = parse_number(lead)
                named = re.match(r"^Район (\S+)$", lead)
                if named and named.group(1) in base.regions:
                    # "Район 01 | Прямые затраты 1117131.39; оплата труда ...": that region's values
                    key, code, _, extra = block
                    shown = [m for c in cells[filled[0] + 1:] if c for m in EMBEDDED.findall(c)]
                    check_numbers(at, shown, 0, key, code, base.values(key, [named.group(1)]) + extra)
                    continue
                if filled and (label or (decimal is not None and decimal[1] > 0)):
                    check_numbers(at, cells, filled[0], *block[:3])
                    continue
                if filled and re.match(r"^\d{6,}$", lead):
                    # a number code the base does not hold
                    counts["unread codes"] += 1
                    block = None
                    continue
            rates = [k for c in cells if c for k in base.rates_named.get(c, [])]
            if rates and not cells[0]:
                # a rate printed without its code (an empty code cell, its name beside): the lines below
                # are its resources
                counts["names"] += 1
                norm = (rates, "'" + base.names[rates[0]] + "'")
                block = None
                shares = set()
                seen.update(c for c in cells if c)
                continue
            if any(c and EMBEDDED.search(c) for c in cells):
                block = None  # a row of sums ends the position's rows; a text (its work composition) does not
            if any(c and c.startswith("Прямые затраты") for c in cells):
                # each table's heading says whether its form has the consumption column
                no_consumptions = any(c and COMMISSIONING in c for c in cells)
            if any(c and THOUSANDS.search(c) for c in cells):
                thousands = {j - len(cells) for j, c in enumerate(cells) if c and THOUSANDS.search(c)}
            if any(c and c.endswith(" %") for c in cells):
                shares = {j for j, c in enumerate(cells) if c and c.endswith(" %")}
            seen.update(c for c in cells if c)
            continue
        code = cells[found]
        keys = base.codes[base.code(code)]
        name_at = next((j for j in range(found + 1, len(cells)) if cells[j]), None)
        got = cells[name_at] if name_at is not None else ""
        def name_ok(k):
            name, unit = base.names[k], base.units[k]
            # kind "4" prints a rate's unit in brackets after its name
            suffix = ", (" + unit + ")" if base.kind == "4" and unit and got.endswith(", (" + unit + ")") else \
                ", " + unit
            if got in (name, name + suffix):
                return True
            for shown in (got, got[:-len(suffix)] if unit and got.endswith(suffix) else None):
                if shown and name.endswith(shown) and name[:-len(shown)].strip() in seen:
                    return True
            return False

        key = next((k for k in keys if name_ok(k)), keys[0])
        counts["codes"] += 1
        name, unit = base.names[key], base.units[key]
        # a carriage rate among the lines of the rate above is one of its lines
        held = norm is not None and any(upper(key) in base.parts.get(upper(n), {}) for n in norm[0])
        is_rate = base.is_rate(key) and not held
        if sides and got in STATES and any(upper(k) in base.parts or upper(k) in base.history for k in keys):
            # a norm of the additions of replacement tables: its state in place of its name; the rows
            # of a norm gone from the open base are the previous edition's
            previous = STATES[got]
            norm = (keys, code)
            block = None
            seen.update(c for c in cells if c)
            continue
        previous = False
        if name_ok(key):
            counts["names"] += 1
        else:
            fault(at, code, "name", repr(name), repr(got))
        if unit and (got.endswith(", " + unit) or (base.kind == "4" and got.endswith(", (" + unit + ")"))):
            counts["units"] += 1
        for c in cells[(name_at or found) + 1:]:
            if c in base.unit_texts:
                counts["units"] += 1
                if c != unit:
                    fault(at, code, "unit", repr(unit), repr(c))
        values = base.values(key)
        extra = []
        if is_rate:
            extra = [v for vs in base.parts[upper(key)].values() for v in vs if v is not None]
            extra.append(base.machinists_labour(key))
            norm = ([key], code)
            shares = set()
            if measure is not None:
                counts["measures"] += 1
                wanted = base.tables.get(upper(key)[:7], "")
                if measure[1] != wanted:
                    fault(measure[0], code, "measure", repr(wanted), repr(measure[1]))
                measure = None
        elif norm is not None:
            # (a rate named without its code may be any rate of that name); an enlarged norm's other
            # resources follow its resource part
            rs = [r for n in norm[0] for r in base.parts[upper(n)].get(upper(key), [])] + [
                r for n in norm[0] for r in base.others.get(upper(n), {}).get(upper(key), [])]
            if not rs:
                fault(at, code, "resource of " + norm[1], "none in its resource part", "a line")
            elif no_consumptions and not any(parse_number(c) for c in cells[(name_at or found) + 1:] if c):
                pass  # the line names the material; its row has no cell for the consumption
            else:
                counts["consumptions"] += 1
                shown = [parse_number(c) for c in cells[(name_at or found) + 1:]]
                if not any(r is None or r == 0 or any(p and math.isclose(p[0], r, rel_tol=1e-9, abs_tol=0.5 *
                                                                         10 ** -max(p[1], 1)) for p in shown)
                           for r in rs):
                    fault(at, code, "consumption in " + norm[1], " or ".join("%g" % r for r in rs),
                          repr([c for c in cells[(name_at or found) + 1:] if c]))
                extra = [x for r in rs if r is not None for x in [r] + [v * r for v in values]]
        values = values + extra
        block = (key, code, values, extra)
        check_numbers(at, cells, (name_at if name_at is not None else found) + 1, key, code, values)
        seen.update(c for c in cells if c)
    return faults, counts



def is_workbook(path):
    """A SpreadsheetML workbook, whatever its name ends in (".xml", ".xls")."""
    with open(path, "rb") as f:
        return b"urn:schemas-microsoft-com:office:spreadsheet" in f.read(4096)


def check_document(folder, document, regions=None, kind=None, second=None):
    """The differences of a document (.fodt or SpreadsheetML) from its
    base (and the second base of a replacement table's third side), and the
    counts of what was compared: for the acceptance scenarios."""
    base = Base(folder, regions, kind)
    rows = rows_of_spreadsheetml(document) if is_workbook(document) else rows_of_fodt(document, base.code)
    return check(base, rows, Base(second, regions) if second else None)


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    regions, kind, second = None, None, None
    for i, a in enumerate(argv):
        if a == "--second":
            second = argv[i + 1]
            args.remove(second)
        if a == "--regions":
            regions = argv[i + 1].split(",")
            args.remove(argv[i + 1])
        if a == "--kind":
            kind = argv[i + 1]
            args.remove(kind)
    folder, document = args[0], args[1]
    faults, counts = check_document(folder, document, regions, kind, second)
    for f in faults:
        print(f)
    print("checked: " + " ".join("%s %d" % kv for kv in counts.items()))
    return 1 if faults or counts["codes"] == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
