"""Выпуск > "Выпуск текущих цен ресурсов...", "Выпуск сборников ресурсов..." and
"Выпуск сборников ресурсов (специальная форма Лорвик)..." on demo base G opened
on a current-price region: the category "Материалы, изделия и конструкции"
selected in the contents tree ("Книга (вариант 2)"), the parameters accepted as
they stand (the release by contents, the book's node), one region ticked in
"Выбор районов": the report library writes one workbook each into
SM_R/RAB/DOC from its template, and an XML parser reads in each a row for
every material of the base; each is compared whole with the base's tables (documents.py). The
base is not written."""

import os
import xml.etree.ElementTree as ET

import basefiles
import documents
import steps
import window as w

PARAMS = "Параметры выпуска сборников ресурсов"
CHOOSER = "Выбор районов"
CATEGORY = "Материалы, изделия и конструкции"
SS = "{urn:schemas-microsoft-com:office:spreadsheet}"
CASES = (
    # menu item, region ticked, template of the workbook, the regions' codes it prints (rayon.dbf:
    # 01-Т is region 51 over the base prices of 01)
    ("Выпуск текущих цен ресурсов...", "01-Т", "NBResCurrPrcSB", ("01", "51")),
    ("Выпуск сборников ресурсов...", "01", "NBMaterialBasePrc", ("01",)),
    ("Выпуск сборников ресурсов (специальная форма Лорвик)...", "02", "LorvikMaterialBasePrc", ("02",)),
)


def materials(folder):
    rows = basefiles.live_records(basefiles.table_path(folder, "ZEN/o_poz.dbf"))
    return [r for r in rows if r["TIP"].decode("cp866") == "С" and r["ROST"].decode("cp866") == "А"]


def first_cells(path):
    """The text of the first cell of each row of the workbook's sheets."""
    cells = []
    for row in ET.parse(path).getroot().iter(SS + "Row"):
        first = row.find(SS + "Cell")
        data = first.find(SS + "Data") if first is not None else None
        cells.append(data.text or "" if data is not None else "")
    return cells


def run(s):
    for _, _, name, _ in CASES:
        assert os.path.isfile(os.path.join(s.bin, "Tabulon", "XML", name + ".xml")), f"{name} is not laid out"
    docs = os.path.join(s.root, "SM_R", "RAB", "DOC")
    steps.open_on_current_prices(s, "01-Т")
    pristine = basefiles.tables(s.base_folder("G"))
    count = len(materials(s.base_folder("G")))
    assert count > 1, count

    with s.step("the category selected"):
        s.click(w.find(s.main, "page tab", "Книга (вариант 2)"))
        grid = w.Grid(w.find(s.main, "tree", "Оглавление"))
        w.wait_until(lambda: grid.rows > 0, 10, "nodes in the contents tree")
        names = grid.column_texts(0, 40)
        assert CATEGORY in names, names
        s.click(grid.cell(0, 0))
        for _ in range(names.index(CATEGORY)):
            s.key("Down")
        w.wait_until(lambda: f"Оглавление: {CATEGORY}" in " ".join(w.text_of(l) or "" for l in
                                                                   w.find_all(s.main, "label", showing_only=True)),
                     10, "the category's path shown")

    books = []
    for item, region, name, printed in CASES:
        before = set(os.listdir(docs)) if os.path.isdir(docs) else set()
        with s.step(f"{item} in region {region}"):
            s.menu("Выпуск", item)
            dialog = s.window(PARAMS)
            s.click(w.find(dialog, "push button", "Принять"))
            s.no_window(PARAMS)
            chooser = s.window(CHOOSER)
            steps.tick_region(s, chooser, region)
            s.click(w.find(chooser, "push button", "Принять"))
            s.no_window(CHOOSER)

        with s.step(f"the workbook {name}"):
            def written():
                new = [n for n in set(os.listdir(docs)) - before if n.startswith(name + "_") and n.endswith(".xml")] \
                    if os.path.isdir(docs) else []
                return new[0] if new and os.path.getsize(os.path.join(docs, new[0])) > 0 else None
            book = w.wait_until(written, 120, f"{name}_*.xml in SM_R/RAB/DOC")
            try:
                opened = steps.box(s, book, caption=steps.command_caption(item), timeout=5)
            except AssertionError:
                opened = None
            if opened is not None:
                steps.answer(s, opened, "Ok")
            codes = [c for c in first_cells(os.path.join(docs, book)) if c.startswith("С") and "-" in c]
            assert len(codes) == count, (len(codes), count)
            books.append((os.path.join(docs, book), printed))
    with s.step("the workbooks against the base"):
        documents.check_against_base(s, s.base_folder("G"), books)
    assert basefiles.tables(s.base_folder("G")) == pristine, "the base was written"
    steps.quit_program(s)
