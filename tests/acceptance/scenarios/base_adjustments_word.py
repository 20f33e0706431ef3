""""Экспорт в Word" in "Редактор базовых поправок" on demo G (40 generated
adjustments), with a stand-in B8 in the program folder (the item shows only
then): "Параметры формы" confirmed with "Выпустить", the document
SM_R/RAB/DOC/out_poprav_<hex>.rtf written, and LibreOffice
reads the table's header and every adjustment's code and name."""

import os

import documents
import steps
import window as w
from base_adjustments import EDITOR, open_editor_of_40, text
from base_adjustments_paste import obp

DIALOG = 'Параметры формы "Базовые поправки"'


def run(s):
    with open(os.path.join(s.bin, "B8"), "wb") as f:  # the collection-issue program's stand-in
        f.write(b"")
    docs = os.path.join(s.root, "SM_R", "RAB", "DOC")
    before = set(os.listdir(docs)) if os.path.isdir(docs) else set()
    steps.open_base(s)
    positions = steps.positions(s)
    adjustments = obp(s)

    with s.step("the editor from the tab's popup"):
        editor, grid = open_editor_of_40(s, positions)

    with s.step("Экспорт в Word, Выпустить"):
        s.menu("Сервис", "Экспорт в Word", window=editor)
        dialog = s.window(DIALOG)
        s.click(w.find(dialog, "push button", "Выпустить"))

        def written():
            new = [n for n in set(os.listdir(docs)) - before if n.startswith("out_poprav_") and n.endswith(".rtf")]
            return new[0] if new and os.path.getsize(os.path.join(docs, new[0])) > 0 else None
        name = w.wait_until(written, 20, "out_poprav_*.rtf in SM_R/RAB/DOC")
        # The desktop may have no program for RTF: the box names the document under the command.
        try:
            opened = steps.box(s, name, caption="Экспорт в Word", timeout=5)
        except AssertionError:
            opened = None
        if opened is not None:
            steps.answer(s, opened, "Ok")

    with s.step("the document as LibreOffice reads it"):
        document = documents.office_texts([os.path.join(docs, name)])[os.path.join(docs, name)]
        for header in ("№ п/п", "Код", "Наименование", "Диапазон(ы)", "Сметная прибыль"):
            assert header in document, header
        for code, record in adjustments.items():
            assert code in document, code
            assert text(record["NAIM"]) in document, text(record["NAIM"])
        s.click(grid.cell(0, 0))  # the keys to the editor again after the dialogs
        s.key("Escape")
        s.no_window(EDITOR)
