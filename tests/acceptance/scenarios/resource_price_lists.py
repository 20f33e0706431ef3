"""Выпуск > "Выпуск сборников ресурсов (по старой технологии)..." on demo base G: the current
collection С101 (materials) for regions 01 and 02 gives Forma1_Gorizont_<hex>.rtf in
SM_R/RAB/DOC; then, on "Книга (вариант 2)", the node "Строительные машины и механизмы" under
"Эксплуатация машин" by contents for region 01 gives the machine collection FormaMech_<hex>.rtf;
with "Специальная форма для Лорвик (несколько районов, в Excel)" the collection in 01 and 02 is the
workbook Excel_<hex>.xml (its box "Книга сохранена в файле:" answered), whose sheet "Материалы" LibreOffice reads with the region title over two
columns and the first material's C1 (C5_R of ZEN/z_poz_c.dbf) of both regions.
LibreOffice reads in the first every material of the collection, its code after
the type letter ("101-0001") in key order, and in the second the code of every machine bound to
the node or its groups, its digits alone ("910001"), all read from ZEN/o_poz.dbf and
ZEN/n_tabl.dbf with python3-dbfread. The three documents are compared whole with the base's
tables (documents.py). The base is not written."""

import os

import basefiles
import documents
import steps
import window as w
from price_list_regions import T, cells, converted

ITEM = ("Выпуск", "Выпуск сборников ресурсов (по старой технологии)...")
FIRST = "А".encode("cp866")


def digits(raw):
    return basefiles.unpack(raw).strip()


def material_codes(folder):
    """The codes after the letter of the first rows of collection С101, in key order."""
    keys = sorted(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
                  for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/o_poz.dbf"))
                  if r["ROST"] == FIRST and basefiles.oem(r["TIP"]) == "С" and digits(r["SBOR"]) == "101")
    return [digits(k[1:4]) + "-" + digits(k[7:9]) + basefiles.oem(k[9:10]).strip() for k in keys]


def machine_codes(folder, node_name):
    """The digits of the machines bound to the node or to its children."""
    contents = basefiles.live_records(basefiles.table_path(folder, "ZEN/n_tabl.dbf"))
    node = [r["ID"] for r in contents if r["ROST"] == FIRST and r["NAIM_W"].decode("cp1251").strip() == node_name]
    assert len(node) == 1, node_name
    ids = set(node) | {r["ID"] for r in contents if r["ROST"] == FIRST and r["DED"] == node[0]}
    return sorted(digits(r["SBOR"]) + digits(r["POZ"][0:2]) + basefiles.oem(r["POZ"][2:3]).strip()
                  for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/o_poz.dbf"))
                  if r["ROST"] == FIRST and r["DED"] in ids and basefiles.oem(r["TIP"]) == "Х")


def issue(s, docs, prefix, before, rtf=True):
    """The form's parameters accepted when they are asked; the new document of the prefix."""
    def written():
        new = [n for n in set(os.listdir(docs)) - before if n.startswith(prefix) and n.endswith(".rtf") == rtf] \
            if os.path.isdir(docs) else []
        return new[0] if new and os.path.getsize(os.path.join(docs, new[0])) > 0 else None
    def params():
        found = [n for r, n in s.windows() if n.startswith("Параметры формы")]
        return found[0] if found else None
    first = w.wait_until(lambda: written() or params(), 120, f"{prefix}*.rtf or the form's parameters")
    if first.startswith("Параметры формы"):
        dialog = s.window(first)
        s.click(w.find(dialog, "push button", "Выпустить"))
        s.no_window(first)
    name = w.wait_until(written, 120, f"{prefix}* in SM_R/RAB/DOC")
    try:
        opened = steps.box(s, name, caption=steps.command_caption(ITEM[-1]), timeout=5) if rtf else \
            steps.box(s, "Книга сохранена в файле:", timeout=10)
    except AssertionError:
        opened = None
    if opened is not None:
        steps.answer(s, opened, "Ok")
    return os.path.join(docs, name)


def grouped(value):
    whole, fraction = f"{value:.2f}".split(".")
    parts = []
    while len(whole) > 3:
        parts.insert(0, whole[-3:])
        whole = whole[:-3]
    return " ".join([whole] + parts) + "," + fraction


def first_material(folder):
    """The name (NAIM_W of its rows) of the first material of С101 and its C1 (C5_R) in 01 and 02."""
    rows = [r for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/o_poz.dbf"))
            if basefiles.oem(r["TIP"]) == "С" and digits(r["SBOR"]) == "101"]
    key = min(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] for r in rows)
    own = [r for r in rows if r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] == key]
    own.sort(key=lambda r: basefiles.oem(r["ROST"]))
    name = " ".join(r["NAIM_W"].decode("cp1251").strip() for r in own)
    price = next(r for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/z_poz_c.dbf"))
                 if r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] == key)
    return name, [grouped(float(digits(price["C5_R" + region]))) for region in ("01", "02")]


def in_order(text, codes):
    at = -1
    for code in codes:
        found = text.find(code, at + 1)
        assert found > at, (code, at)
        at = found


def run(s):
    folder = s.base_folder("G")
    s.start()
    steps.accept_user(s)
    steps.choose_base(s)
    steps.choose_rayon(s)
    steps.typed_collection(s, "С101")
    pristine = basefiles.tables(folder)
    docs = os.path.join(s.root, "SM_R", "RAB", "DOC")
    materials = material_codes(folder)
    assert len(materials) > 10, materials

    with s.step("the current collection in two regions"):
        before = set(os.listdir(docs)) if os.path.isdir(docs) else set()
        s.menu(*ITEM)
        options = s.window(lambda t: t.startswith("Выпуск сборника: С101"))
        s.click(w.find(options, "radio button", "Выпуск текущего сборника:"))
        s.click(w.find(options, "push button", "Выпуск"))
        s.no_window(options.name)
        steps.choose_regions(s, ("01", "02"))
        across = issue(s, docs, "Forma1_Gorizont_", before)

    with s.step("the machines node by contents"):
        s.click(w.find(s.main, "page tab", "Книга (вариант 2)"))
        tree = w.find(s.main, "tree", "Оглавление")
        grid = w.Grid(tree)
        w.wait_until(lambda: grid.rows > 0, 10, "nodes in the contents tree")

        def row_of(text):
            for r in range(grid.rows):
                if grid.text(r, 0).strip() == text:
                    return r
            return None
        s.click(grid.cell(w.wait_until(lambda: row_of("Эксплуатация машин"), 10, "the machines category"), 0))
        s.key("Right")
        node = w.wait_until(lambda: row_of("Строительные машины и механизмы"), 10, "the machines node")
        s.click(grid.cell(node, 0))
        before = set(os.listdir(docs)) if os.path.isdir(docs) else set()
        s.menu(*ITEM)
        options = s.window(lambda t: t.startswith("Выпуск сборника: "))
        assert w.checked(w.find(options, "radio button", "Выпуск ресурсов по оглавлению"))
        s.click(w.find(options, "push button", "Выпуск"))
        s.no_window(options.name)
        steps.choose_regions(s, ("01",))
        machines = issue(s, docs, "FormaMech_", before)

    with s.step("the current collection as the workbook"):
        s.click(w.find(s.main, "page tab", "Книга (вариант 1)"))
        before = set(os.listdir(docs))
        s.menu(*ITEM)
        options = s.window(lambda t: t.startswith("Выпуск сборника: С101"))
        current = w.find(options, "radio button", "Выпуск текущего сборника:")
        s.click(current)
        w.wait_until(lambda: w.checked(current), 5, "the current collection chosen")
        excel = w.find(options, "check box", "Специальная форма для Лорвик (несколько районов, в Excel)")
        s.click(excel)
        w.wait_until(lambda: w.checked(excel), 5, "the workbook chosen")
        s.click(w.find(options, "push button", "Выпуск"))
        s.no_window(options.name)
        steps.choose_regions(s, ("01", "02"))
        workbook = issue(s, docs, "Excel_", before, rtf=False)

    with s.step("the documents as LibreOffice reads them"):
        read = documents.flat([across, machines])
        text = documents.plain_text(read[across])
        in_order(text, materials)
        book = converted(workbook, "fods", "MS Excel 2003 XML")
        sheets = [t.get(T + "name") for t in book.iter(T + "table")]
        assert sheets == ["Материалы"], sheets
        title = [c for c in cells(book) if c[0] == "Цена (руб.) по районам"]
        assert title and title[0][2] == "2", title
        texts = [c[0] for c in cells(book)]
        name, prices = first_material(folder)
        at = texts.index(name)
        assert all(p in texts[at:at + 8] for p in prices), (prices, texts[at:at + 8])
        mech = documents.plain_text(read[machines])
        for code in machine_codes(folder, "Строительные машины и механизмы"):
            assert code in mech, code
    with s.step("the documents against the base"):
        documents.check_against_base(s, folder, [(across, ("01", "02")), (machines, ("01",)),
                                                 (workbook, ("01", "02"))], read)
        assert basefiles.tables(folder) == pristine, "the base was written"
    steps.quit_program(s)
