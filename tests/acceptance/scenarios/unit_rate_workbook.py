"""The unit-rate workbook by regions of the first collection of unit rates of demo base G
("SbornikWRazdWithoutB8_LorvikExcel", started by "Сборник по районам" of the host report-forms):
four regions a sheet typed into "Настройки выходной формы" give two sheets of the six regions;
every cell of both sheets (text, merges) equals the cells worked out here from the base's tables
read with python3-dbfread, the region names are turned by 90 degrees, the workbook written is the
file the desktop was asked to open, the setting is kept for the next run, and "Отменить" writes
and opens nothing.

The model the host builds: the contents nodes of ZEN/n_tabl.dbf under the collection in PORYADOK
order (a table "T" coded "Е" + TABL_KOD with the measure ED_IZ of Ei1.dbf for its KEI, any other
node a heading), the norms of a table in the order of ZEN/o_poz.dbf, their prices in every region
of rayon.dbf with a print code from ZEN/z_poz_e.dbf (C2_R, C3_R, C4_R, C5_R; direct costs
C2 + C3 + C5); names are their rows trimmed and joined by a blank."""

import os
import xml.etree.ElementTree as ET

import window as w
from basefiles import live_records, norm_code_g, table_path, unpack

HOST = "kalmora-report-forms"
HOST_CAPTION = "Формы отчетов"
BUTTON = "Сборник по районам"
DIALOG = "Настройки выходной формы"
SPIN = "Максимальное количество районов на каждом листе выходной формы"
SECTION = "CtExcelOutFrmVypuskWorkHoriz_1"
SS = "urn:schemas-microsoft-com:office:spreadsheet"
FIRST = "А".encode("cp866")
NORMS = "Е".encode("cp866")
LABELS = ["Прямые затраты, руб.", "оплата труда рабочих", "эксплуатация машин (всего)",
          "в т.ч. оплата труда машинистов", "материалы"]


def text(data):
    return data.decode("cp866").strip()


def joined(rows):
    return " ".join(t for t in (text(r["NAIM"]) for r in rows) if t)


def number(data):
    t = unpack(data).strip()
    return float(t) if t else 0.0


def price_text(value):
    """Two decimals, blanks between groups of three digits, a comma; zero is empty."""
    if round(value, 2) == 0:
        return ""
    return f"{value:,.2f}".replace(",", " ").replace(".", ",")


def collection(folder):
    """(regions [(code, name)], elements) of the base's first collection of unit rates."""
    regions, fields = [], []
    for r in live_records(table_path(folder, "rayon.dbf")):
        if text(r["KOD_RAYON"]):
            regions.append((text(r["KOD_RAYON"]), text(r["NAIM"])))
            fields.append(r["RAYON"].decode().strip())
    nodes = []
    for r in live_records(table_path(folder, "ZEN/n_tabl.dbf")):
        if r["ROST"] == FIRST:
            nodes.append({"row": r, "rows": [r]})
        elif nodes and nodes[-1]["row"]["ID"] == r["ID"]:
            nodes[-1]["rows"].append(r)
    measures = {r["KEI"]: text(r["ED_IZ"]) for r in live_records(table_path(folder, "Ei1.dbf"))}
    norms = []
    for r in live_records(table_path(folder, "ZEN/o_poz.dbf")):
        key = r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
        if r["ROST"] == FIRST:
            norms.append((key, [r]))
        elif norms and norms[-1][0] == key:
            norms[-1][1].append(r)
    prices = {r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]: r
              for r in live_records(table_path(folder, "ZEN/z_poz_e.dbf"))}
    root = next(n for n in nodes if n["row"]["VID"].strip() == b"S" and n["row"]["TIP"] == NORMS)
    tip, sbor = root["row"]["TIP"], root["row"]["SBOR"]
    elements = []

    def walk(node):
        row = node["row"]
        if row["VID"].strip() == b"T":
            table = {"kod": "Е" + text(row["TABL_KOD"]), "name": joined(node["rows"]),
                     "measure": measures.get(row["KEI"], ""), "norms": []}
            for key, rows in norms:
                if key.startswith(tip + sbor + row["TABL"]):
                    p = prices[key]
                    values = []
                    for f in fields:
                        zpr, em, zpm, mat = (number(p[c + "_R" + f]) for c in ("C2", "C3", "C4", "C5"))
                        values.append([zpr + em + mat, zpr, em, zpm, mat])
                    table["norms"].append((norm_code_g(key), joined(rows), values))
            elements.append(("table", table))
        else:
            elements.append(("heading", joined(node["rows"])))
        children = [n for n in nodes if n["row"]["DED"] == row["ID"]]
        for child in sorted(children, key=lambda n: n["row"]["PORYADOK"]):
            walk(child)
    walk(root)
    return regions, elements


def short_name(name):
    if ":" in name:
        name = name[name.index(":") + 1:]
    if "," in name:
        name = name[:name.index(",")]
    return name.strip()


def table_title(kod, name):
    title = ("Таблица " + kod + ". " + name).replace("~", ".")
    digit = next((i for i, c in enumerate(title) if c.isdigit()), None)
    if digit:
        title = title[:digit - 1] + title[digit:]
    return title.replace("  ", " ")


def expected_sheet(regions, elements, first, last):
    """The rows of a sheet: per row {column: (text, merge across, merge down)}."""
    n, count = last - first + 1, len(regions)
    md = 2 if count >= 2 else 0
    span = range(first, last + 1)
    rows = [{1: ("Номер расценки", 0, md), 2: ("Наименование и характеристика работ", 1, md),
             4: ("Элементы затрат", 1, md), 6: ("Территориальные районы и подрайоны Российской Федерации", n - 1, 0)},
            {6 + k: (short_name(regions[p][1]), 0, 0) for k, p in enumerate(span)},
            {6 + k: (regions[p][0], 0, 0) for k, p in enumerate(span)},
            {1: ("1", 0, 0), 2: ("2", 1, 0), 4: ("3", 1, 0), **{6 + k: (str(p + 4), 0, 0) for k, p in enumerate(span)}}]
    for kind, element in elements:
        if kind == "heading":
            rows.append({1: (element, 4 + n, 0)})
            continue
        rows.append({1: (table_title(element["kod"], element["name"]), 4 + n, 0)})
        rows.append({1: ("", 0, 0), 2: ("Измеритель:", 0, 0), 3: (element["measure"], 2, 0), 6: ("", n - 1, 0)})
        for code, name, values in element["norms"]:
            for c in range(5):
                row = {6 + k: (price_text(values[p][c]), 0, 0) for k, p in enumerate(span)}
                if c == 0:
                    row.update({1: (code[1:], 0, 4), 2: (name.replace("<", '"').replace(">", '"').replace("\t", ""), 1, 4),
                                4: (LABELS[0], 1, 0)})
                else:
                    if c == 1:
                        row[4] = ("В том числе, руб.", 0, 3)
                    row[5] = (LABELS[c], 0, 0)
                rows.append(row)
    return rows


def read_workbook(path):
    """(sheet names, {sheet: rows as in expected_sheet}, {sheet: rotations of row 2}) by the
    SpreadsheetML rules: a cell stands at its ss:Index, else after the cell before and its merge."""
    root = ET.parse(path).getroot()
    a = lambda e, name: e.get(f"{{{SS}}}{name}")
    rotate = {a(s, "ID"): a(al, "Rotate") for s in root.iter(f"{{{SS}}}Style")
              for al in s.iter(f"{{{SS}}}Alignment")}
    names, sheets, turned = [], {}, {}
    for ws in root.iter(f"{{{SS}}}Worksheet"):
        name = a(ws, "Name")
        names.append(name)
        rows, turns = [], []
        for r in ws.iter(f"{{{SS}}}Row"):
            cells, column = {}, 0
            for c in r.iter(f"{{{SS}}}Cell"):
                column = int(a(c, "Index")) if a(c, "Index") else column + 1
                data = c.find(f"{{{SS}}}Data")
                cells[column] = ((data.text or "") if data is not None else "", int(a(c, "MergeAcross") or 0),
                                 int(a(c, "MergeDown") or 0))
                if len(rows) == 1:
                    turns.append(rotate.get(a(c, "StyleID")))
                column += int(a(c, "MergeAcross") or 0)
            rows.append(cells)
        sheets[name], turned[name] = rows, turns
    return names, sheets, turned


def shown(s, prefix):
    labels = [x.name for x in w.find_all(s.main, "label") if (x.name or "").startswith(prefix)]
    return labels[0] if labels else None


def run(s):
    ini = s.ini_path()
    os.makedirs(os.path.dirname(ini), exist_ok=True)
    with open(ini, "wb") as f:
        f.write(b"[Main]\r\n")
    docs = os.path.join(s.root, "SM_R", "RAB", "DOC")
    base = os.path.join(s.root, "NB", "DEMO_G")
    before = set(os.listdir(docs))
    regions, elements = collection(base)
    assert len(regions) == 6 and sum(len(e["norms"]) for k, e in elements if k == "table") > 20, regions
    s.start_host(HOST, HOST_CAPTION, ini, docs, base)

    with s.step("four regions a sheet"):
        s.click(w.find(s.main, "push button", BUTTON))
        dialog = s.window(DIALOG)
        spin = w.find(dialog, "spin button", SPIN)
        w.wait_until(lambda: w.text_of(spin) == "25", 5, lambda: f"25 by default (shown {w.text_of(spin)!r})")
        s.click(spin)
        s.key("ctrl+a")
        s.type("4")
        w.wait_until(lambda: w.text_of(spin) == "4", 5, lambda: f"4 typed (shown {w.text_of(spin)!r})")
        s.click(w.find(dialog, "push button", "Выпустить"))
        s.no_window(DIALOG)
        document = w.wait_until(lambda: shown(s, "Документ"), 60, "the workbook named")
        assert document.startswith("Документ: "), document
        path = document[len("Документ: "):]
        opened = w.wait_until(lambda: shown(s, "Открыт: "), 10, "the workbook opened")
        assert opened == "Открыт: " + path, (opened, path)
        made = set(os.listdir(docs)) - before
        assert made == {os.path.basename(path)} and os.path.dirname(path) == docs, (made, path)
        name = os.path.basename(path)
        assert name.startswith("Excel_") and name.endswith(".xml"), name
        assert s.ini().get(SECTION, "WSheetRayonCount") == "4", s.ini().sections

    with s.step("the cells worked out from the base's tables"):
        names, sheets, turned = read_workbook(path)
        assert names == ["01 ... 01-Т", "02-Т ... 03-Т"], names
        for name, (first, last) in zip(names, [(0, 3), (4, 5)]):
            want = expected_sheet(regions, elements, first, last)
            got = sheets[name]
            assert len(got) == len(want), (name, len(got), len(want))
            for i, (g, e) in enumerate(zip(got, want)):
                assert g == e, f"sheet {name!r} row {i + 1}: {g} != {e}"
            assert turned[name] == ["90"] * (last - first + 1), (name, turned[name])

    with s.step("the setting kept, Отменить writes nothing"):
        s.click(w.find(s.main, "push button", BUTTON))
        dialog = s.window(DIALOG)
        spin = w.find(dialog, "spin button", SPIN)
        w.wait_until(lambda: w.text_of(spin) == "4", 5, lambda: f"4 kept (shown {w.text_of(spin)!r})")
        s.click(w.find(dialog, "push button", "Отменить"))
        s.no_window(DIALOG)
        w.wait_until(lambda: shown(s, "Документ") == "Документ не выпущен", 10, "no workbook")
        assert not shown(s, "Открыт: "), shown(s, "Открыт: ")
        assert set(os.listdir(docs)) - before == {os.path.basename(path)}, os.listdir(docs)
