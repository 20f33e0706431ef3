"""Выпуск > "Выпуск укрупненных нормативов" > "РТМ" on demo base G opened on a
current-price region: the category "Укрупненные нормативы" selected in the
contents tree ("Книга (вариант 2)"), the parameters accepted as they stand, the
region chooser (current-price regions only) left with its one choice: the
report library writes one document a enlarged norm into SM_R/RAB/DOC, each named
after the norm's code, a box gives their count and the folder, and LibreOffice reads in one the cost
rows and the closing rows; each document is compared whole with the base's tables in the
region and its base-price region (documents.py). The base is not written."""

import os

import basefiles
import documents
import steps
import window as w

ITEM = ("Выпуск", "Выпуск укрупненных нормативов", "РТМ")
PARAMS = "Параметры выпуска единичных расценок"
CHOOSER = "Выбор районов"
CATEGORY = "Укрупненные нормативы"
REGION = "01-Т"


def enlarged_codes(folder):
    """The display codes of the base's enlarged norms: У, the collection and
    table digits, the position's, as the positions table keeps them."""
    rows = basefiles.live_records(basefiles.table_path(folder, "ZEN/o_poz.dbf"))
    return [r for r in rows if r["TIP"].decode("cp866") in ("У", "у") and r["ROST"].decode("cp866") == "А"]


def run(s):
    assert os.path.isfile(os.path.join(s.bin, "Tabulon", "XML", "NBRTM.xml")), "the template is not laid out"
    docs = os.path.join(s.root, "SM_R", "RAB", "DOC")
    before = set(os.listdir(docs)) if os.path.isdir(docs) else set()
    steps.open_on_current_prices(s, REGION)
    pristine = basefiles.tables(s.base_folder("G"))
    norms = len(enlarged_codes(s.base_folder("G")))
    assert norms > 1, norms

    with s.step("the category selected"):
        s.click(w.find(s.main, "page tab", "Книга (вариант 2)"))
        tree = w.find(s.main, "tree", "Оглавление")
        grid = w.Grid(tree)
        w.wait_until(lambda: grid.rows > 0, 10, "nodes in the contents tree")
        names = grid.column_texts(0, 40)
        assert CATEGORY in names, names
        # The tree shows a few rows: the keys go down to the category.
        s.click(grid.cell(0, 0))
        for _ in range(names.index(CATEGORY)):
            s.key("Down")
        w.wait_until(lambda: f"Оглавление: {CATEGORY}" in " ".join(w.text_of(l) or "" for l in
                                                                   w.find_all(s.main, "label", showing_only=True)),
                     10, "the category's path shown")

    with s.step("the parameters and the region"):
        s.menu(*ITEM)
        dialog = s.window(PARAMS)
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(PARAMS)
        chooser = s.window(CHOOSER)
        steps.tick_region(s, chooser, REGION)
        s.click(w.find(chooser, "push button", "Принять"))
        s.no_window(CHOOSER)

    with s.step("a document a norm in RAB/DOC"):
        # The desktop may have no program for RTF: its box names the first document.
        try:
            opened = steps.box(s, ".rtf", caption=steps.command_caption(ITEM[-1]), timeout=60)
        except AssertionError:
            opened = None
        if opened is not None:
            steps.answer(s, opened, "Ok")

        def written():
            new = [n for n in set(os.listdir(docs)) - before if n.endswith(".rtf") and n.startswith("У")] \
                if os.path.isdir(docs) else []
            return new if len(new) == norms else None
        names = w.wait_until(written, 120, f"{norms} documents named after the norms in SM_R/RAB/DOC")

    with s.step("the box names the count and the folder"):
        counted = steps.box(s, f"Выпущено документов: {norms}.", caption="РТМ", timeout=60)
        said = " ".join(w.text_of(l) or "" for l in w.find_all(counted, "label", showing_only=True))
        assert os.path.join("SM_R", "RAB", "DOC") in said, said
        steps.answer(s, counted, "Ok")

    with s.step("a document as LibreOffice reads it"):
        paths = [os.path.join(docs, n) for n in sorted(names)]
        read = documents.flat(paths)
        document = documents.plain_text(read[paths[0]])
        for text in ("Оплата труда рабочих", "ВСЕГО СМР с НР и СП", "ИТОГО ПО РТМ", "Базисная цена",
                     "Текущая цена"):
            assert text in document, text
    with s.step("the documents against the base"):
        # rayon.dbf of demo base G: 01-Т is region 51, its base-price region 01
        documents.check_against_base(s, s.base_folder("G"), [(p, ("01", "51")) for p in paths], read)
        assert basefiles.tables(s.base_folder("G")) == pristine, "the base was written"
    steps.quit_program(s)
