"""Выпуск > "Расчет и выпуск индексов пересчета..." on demo base G opened on a
current-price region, two regions ticked, a new index file named, and the
output form "Настраиваемая" chosen: after the protocol the report
library writes SM_R/RAB/DOC/NB_ind_<hex>.rtf from the template "NB_ind.xml"
of the program folder, and LibreOffice reads in it the
template's title and captions, the file's heading and every index code the
file holds."""

import os

import basefiles
import documents
import steps
import window as w

VYPUSK = "Выпуск"
ITEM = "Расчет и выпуск индексов пересчета..."
CHOOSER = "Выбор районов"
SAVE = "Сохранить как"
PARAMS = "Параметры расчета текущих индексов"
PROTOCOL = "Протокол"
CHOSEN = ("01-Т", "02-Т")


def run(s):
    assert os.path.isfile(os.path.join(s.bin, "Tabulon", "XML", "NB_ind.xml")), "the template is not laid out"
    folder = os.path.join(s.root, "IND")
    os.makedirs(folder)
    path = os.path.join(folder, "ind_lib.dbf")
    docs = os.path.join(s.root, "SM_R", "RAB", "DOC")
    before = set(os.listdir(docs)) if os.path.isdir(docs) else set()
    steps.open_on_current_prices(s, CHOSEN[0])

    with s.step("two regions"):
        s.menu(VYPUSK, ITEM)
        chooser = s.window(CHOOSER)
        for code in CHOSEN:
            steps.tick_region(s, chooser, code)
        s.click(w.find(chooser, "push button", "Принять"))
        s.no_window(CHOOSER)

    with s.step("new index file"):
        steps.file_dialog(s, SAVE, path)

    with s.step("the custom form"):
        dialog = s.window(PARAMS)
        s.click(w.find(dialog, "radio button", "Настраиваемая"))
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(PARAMS)
        w.wait_until(lambda: s.ini().get("CalcTekIndex", "InputWord") == "2", 10, "the output form kept")

    with s.step("protocol shown"):
        s.window(PROTOCOL, timeout=60)
        steps.escape_closes(s, PROTOCOL)

    with s.step("the document in RAB/DOC"):
        def written():
            new = [n for n in set(os.listdir(docs)) - before if n.startswith("NB_ind_") and n.endswith(".rtf")] \
                if os.path.isdir(docs) else []
            return new[0] if new and os.path.getsize(os.path.join(docs, new[0])) > 0 else None
        name = w.wait_until(written, 30, "NB_ind_*.rtf in SM_R/RAB/DOC")
        # The desktop may have no program for RTF: its box names the document.
        try:
            opened = steps.box(s, name, caption=steps.command_caption(ITEM), timeout=5)
        except AssertionError:
            opened = None
        if opened is not None:
            steps.answer(s, opened, "Ok")
        w.wait_until(lambda: not [n for n in os.listdir(docs) if n.startswith("~")], 10,
                     "the action's document file removed")

    with s.step("the document as LibreOffice reads it"):
        document = documents.office_texts([os.path.join(docs, name)])[os.path.join(docs, name)]
        for text in ("Индексы изменения сметной стоимости", "Прямые затраты", "Наименование",
                     "Индексы по каждой единичной позиции"):
            assert text in document, text
        records = basefiles.live_records(path)
        codes = [r["NORM"].decode("cp866").strip() for r in records if r["VID"].decode("cp866") == "i"]
        assert codes, "no index records"
        missing = [c for c in codes if c not in document]
        assert not missing, missing[:5]
    steps.quit_program(s)
