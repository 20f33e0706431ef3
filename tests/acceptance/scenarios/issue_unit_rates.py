"""Выпуск > "Выпуск сборников единичных расценок (по старой технологии)..." from the contents
tree of demo base G ("Книга (вариант 2)"): the first table node reached by opening the first
nodes; "Единичные расценки" in "Параметры для выпуска сборников единичных расценок"; regions 01
and 02 (Московская and Ленинградская области) ticked in "Выбор районов"; the C1 check across
them finds nothing. The RTF collection
SbornikWRazdWithoutB8_<hex>.rtf is in SM_R/RAB/DOC; LibreOffice reads in it, in
key order, the code of every rate bound to the node (read from ZEN/o_poz.dbf and ZEN/n_tabl.dbf
with python3-dbfread), after each code the last word of its name (NAIM of o_poz.dbf) and its
direct costs in region 01 as the golden prices of the engine give them
(tests/pricing/golden/golden_G.txt, the first set's component 1, two decimals with a comma).
The whole document is compared with the base's tables (documents.py). The base is not written."""

import glob
import os

import pyatspi

import basefiles
import documents
import steps
import window as w

GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "pricing", "golden", "golden_G.txt")
REGIONS = ("01", "02")
# The golden prices hold regions 01 and 51; 51 is not listed in the chooser (no KOD_RAYON).
PRICED = ("01",)
ITEM = ("Выпуск", "Выпуск сборников единичных расценок (по старой технологии)...")
PARAMS = "Параметры для выпуска сборников единичных расценок"


def node_codes(folder, caption):
    """The codes of the base rows bound to the table node shown as caption, in key order."""
    ids = set()
    for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/n_tabl.dbf")):
        name = (r.get("NAIM_W") or b"").decode("cp1251").strip() or basefiles.oem(r["NAIM"]).strip()
        if name and name in caption and basefiles.oem(r["VID"]).strip().startswith("T"):
            ids.add(r["ID"])
    assert len(ids) == 1, (caption, len(ids))
    node = ids.pop()
    first = "А".encode("cp866")
    keys = sorted(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
                  for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/o_poz.dbf"))
                  if r["DED"] == node and r["ROST"] == first)
    return [basefiles.norm_code_g(k) for k in keys]


def node_names(folder, codes):
    """The stored name (NAIM) of each rate of the codes."""
    names = {}
    for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/o_poz.dbf")):
        if r["ROST"] != "А".encode("cp866"):
            continue
        key = r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
        if len(key) == 10:
            code = basefiles.norm_code_g(key)
            if code in codes:
                names[code] = basefiles.oem(r["NAIM"]).strip()
    return names


def golden_direct_costs():
    """(code, region) -> the direct costs of the first set, as the form prints them."""
    out = {}
    with open(GOLDEN, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if len(fields) > 3 and fields[2] == "first":
                values = dict(f.split("=", 1) for f in fields[3:])
                out[(fields[0], fields[1])] = f"{float(values['1']):.2f}".replace(".", ",")
    return out


def select_first_table(s):
    """The first table node of the contents tree ("Книга (вариант 2)"), reached by opening the
    first nodes and chosen by a click; its caption."""
    s.click(w.find(s.main, "page tab", "Книга (вариант 2)"))
    tree = w.find(s.main, "tree", "Оглавление")
    grid = w.Grid(tree)
    w.wait_until(lambda: grid.rows > 0, 10, "nodes in the contents tree")
    s.click(grid.cell(0, 0))
    # Right opens a node, then goes to its first child: down to the first table.
    def selected():
        rows = [grid.text(r, 0) for r in range(grid.rows) if pyatspi.STATE_SELECTED in w.states(grid.cell(r, 0))]
        return rows[0] if rows else ""
    for _ in range(12):
        if selected().startswith("Таблица"):
            break
        s.key("Right")
        steps.settle(0.2)
    caption = selected()
    assert caption.startswith("Таблица"), caption
    # Chosen by a click, as a person picks the node to issue.
    row = next(r for r in range(grid.rows) if grid.text(r, 0) == caption)
    s.click(grid.cell(row, 0))
    w.wait_until(lambda: selected() == caption, 5, "the table node selected")
    return caption


def node_and_variant(s, folder, variant):
    """The first table node selected and its rates' codes; then the command with the variant of
    that caption accepted in its parameters dialog."""
    with s.step("the first table node selected"):
        caption = select_first_table(s)
        codes = node_codes(folder, caption)
        assert codes, caption
    with s.step(f"the parameters: {variant}"):
        s.menu(*ITEM)
        params = s.window(PARAMS)
        s.click(w.find(params, "radio button", variant))
        s.click(w.find(params, "push button", "Принять"))
        s.no_window(PARAMS)
    return codes


def run(s):
    folder = s.base_folder("G")
    steps.open_base(s)
    pristine = basefiles.tables(folder)
    docs = os.path.join(s.root, "SM_R", "RAB", "DOC")

    codes = node_and_variant(s, folder, "Единичные расценки")

    with s.step("the regions"):
        chooser = s.window("Выбор районов")
        for code in REGIONS:
            steps.tick_region(s, chooser, code)
        s.click(w.find(chooser, "push button", "Принять"))
        s.no_window("Выбор районов")

    with s.step("the collection written"):
        steps.form_parameters(s)
        found = w.wait_until(lambda: glob.glob(os.path.join(docs, "SbornikWRazdWithoutB8_*.rtf")) or None, 120,
                             "the document in RAB/DOC")
        assert len(found) == 1, found
        document = found[0]
        # Written whole: the document ends its group and stays as it is.
        sizes = []

        def whole():
            with open(document, "rb") as f:
                data = f.read()
            sizes.append(len(data))
            steps.settle(0.5)
            return data.rstrip().endswith(b"}") and sizes[-2:] == [len(data)] * 2 and len(sizes) > 1
        w.wait_until(whole, 120, "the document written")
        steps.opener_box(s, os.path.basename(document), ITEM[-1])
        assert basefiles.tables(folder) == pristine, "the base was written"

    with s.step("the rates as LibreOffice reads them"):
        read = documents.flat([document])
        text = documents.plain_text(read[document])
        names = node_names(folder, set(codes))
        golden = golden_direct_costs()
        at = 0
        starts = []
        for code in codes:
            printed = code[1:]
            at = text.find(printed, at)
            assert at >= 0, f"the rate {printed} is not in the document (in order)"
            starts.append(at)
            at += len(printed)
        for i, code in enumerate(codes):
            end = starts[i + 1] if i + 1 < len(codes) else len(text)
            between = text[starts[i]:end]
            plain = between.replace("\u00a0", "").replace(" ", "")
            last = names[code].split()[-1]
            assert last in between, f"the name of {code} ({names[code]}) is not after its code"
            for region in PRICED:
                price = golden[(code, region)]
                # A zero prints as an empty cell.
                assert price == "0,00" or price in plain, \
                    f"{code} in region {region}: direct costs {price} not printed"
    with s.step("the whole collection against the base"):
        documents.check_against_base(s, folder, [(document, REGIONS)], read)
    steps.quit_program(s)
