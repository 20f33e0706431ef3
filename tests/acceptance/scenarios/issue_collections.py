"""Выпуск > "Выпуск сборников единичных расценок..." from the contents tree of
demo base G ("Книга (вариант 2)"): the first node selected, the parameters
accepted as they stand, regions 01 and 02 ticked in "Выбор районов": the report
library writes SM_R/RAB/DOC/NBNorms_<hex>.rtf from the template "NBNorms.xml",
and LibreOffice reads in it the template's captions and a
price row for each of the two regions; the whole document is compared with the base's tables
(documents.py). The base is not written."""

import os

import basefiles
import documents
import steps
import window as w

ITEM = ("Выпуск", "Выпуск сборников единичных расценок...")
PARAMS = "Параметры выпуска единичных расценок"
CHOOSER = "Выбор районов"
CHOSEN = ("01", "02")


def run(s):
    assert os.path.isfile(os.path.join(s.bin, "Tabulon", "XML", "NBNorms.xml")), "the template is not laid out"
    docs = os.path.join(s.root, "SM_R", "RAB", "DOC")
    before = set(os.listdir(docs)) if os.path.isdir(docs) else set()
    steps.open_base(s)
    pristine = basefiles.tables(s.base_folder("G"))

    with s.step("the first node selected"):
        s.click(w.find(s.main, "page tab", "Книга (вариант 2)"))
        tree = w.find(s.main, "tree", "Оглавление")
        grid = w.Grid(tree)
        w.wait_until(lambda: grid.rows > 0, 10, "nodes in the contents tree")
        s.click(grid.cell(0, 0))

    with s.step("the parameters and two regions"):
        s.menu(*ITEM)
        dialog = s.window(PARAMS)
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(PARAMS)
        chooser = s.window(CHOOSER)
        for code in CHOSEN:
            steps.tick_region(s, chooser, code)
        s.click(w.find(chooser, "push button", "Принять"))
        s.no_window(CHOOSER)

    with s.step("the document in RAB/DOC"):
        def written():
            new = [n for n in set(os.listdir(docs)) - before if n.startswith("NBNorms_") and n.endswith(".rtf")] \
                if os.path.isdir(docs) else []
            return new[0] if new and os.path.getsize(os.path.join(docs, new[0])) > 0 else None
        name = w.wait_until(written, 120, "NBNorms_*.rtf in SM_R/RAB/DOC")
        try:
            opened = steps.box(s, name, caption=steps.command_caption(ITEM[-1]), timeout=5)
        except AssertionError:
            opened = None
        if opened is not None:
            steps.answer(s, opened, "Ok")

    with s.step("the document as LibreOffice reads it"):
        read = documents.flat([os.path.join(docs, name)])
        document = documents.plain_text(read[os.path.join(docs, name)])
        for text in ("Сборник единичных расценок", "Шифр", "Наименование", "Расход"):
            assert text in document, text
        for code in CHOSEN:
            assert f"Район {code}" in document, code
        assert basefiles.tables(s.base_folder("G")) == pristine, "the base was written"
    with s.step("the document against the base"):
        documents.check_against_base(s, s.base_folder("G"), [(os.path.join(docs, name), CHOSEN)], read)
    steps.quit_program(s)
