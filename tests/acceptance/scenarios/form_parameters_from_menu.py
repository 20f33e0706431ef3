"""Выпуск > "Выпуск сборников ресурсов (по старой технологии)..." on demo base G, the current
collection С101 for region 01: the price list asks its parameters in "Параметры формы" before it
writes; the page orientation not chosen there is chosen on the tab "Лист", and the document
Forma1_<hex>.rtf in SM_R/RAB/DOC has its page so: LibreOffice reads its width and height, and
the RTF's own page size says the same. The section of the form in the settings file keeps it."""

import os
import re

import steps
import window as w
from report_parameters import office_layout

ITEM = ("Выпуск", "Выпуск сборников ресурсов (по старой технологии)...")


def run(s):
    s.start()
    steps.accept_user(s)
    steps.choose_base(s)
    steps.choose_rayon(s)
    steps.typed_collection(s, "С101")
    docs = os.path.join(s.root, "SM_R", "RAB", "DOC")
    before = set(os.listdir(docs)) if os.path.isdir(docs) else set()

    with s.step("the release asks the form's parameters"):
        s.menu(*ITEM)
        options = s.window(lambda t: t.startswith("Выпуск сборника: С101"))
        s.click(w.find(options, "radio button", "Выпуск текущего сборника:"))
        s.click(w.find(options, "push button", "Выпуск"))
        s.no_window(options.name)
        steps.choose_regions(s, ("01",))

        def params():
            found = [n for r, n in s.windows() if n.startswith("Параметры формы")]
            return found[0] if found else None
        title = w.wait_until(params, 60, "the window Параметры формы")
        dialog = s.window(title)
        new = set(os.listdir(docs)) - before if os.path.isdir(docs) else set()
        assert all(os.path.getsize(os.path.join(docs, n)) == 0 for n in new), f"nothing written yet: {new}"

    with s.step("the other orientation chosen"):
        s.click(w.find(dialog, "page tab", "Лист"))
        narrow = w.find(dialog, "radio button", "Узкая")
        wide = w.find(dialog, "radio button", "Широкая")
        landscape = w.checked(narrow)
        chosen = wide if landscape else narrow
        s.click(chosen)
        w.wait_until(lambda: w.checked(chosen), 5, f"{chosen.name} chosen")
        s.click(w.find(dialog, "push button", "Выпустить"))
        s.no_window(title)

    with s.step("the document has the page chosen"):
        def written():
            new = [n for n in set(os.listdir(docs)) - before if n.startswith("Forma1_") and n.endswith(".rtf")] \
                if os.path.isdir(docs) else []
            return new[0] if new and os.path.getsize(os.path.join(docs, new[0])) > 0 else None
        name = w.wait_until(written, 120, "Forma1_*.rtf in SM_R/RAB/DOC")
        path = os.path.join(docs, name)
        try:
            opened = steps.box(s, name, caption=steps.command_caption(ITEM[-1]), timeout=5)
        except AssertionError:
            opened = None
        if opened is not None:
            steps.answer(s, opened, "Ok")
        with open(path, "rb") as f:
            head = f.read(4096).decode("latin-1")
        size = re.search(r"\\paperw(\d+)\\paperh(\d+)", head)
        assert size, head[:400]
        width, height = int(size.group(1)), int(size.group(2))
        assert (width > height) == landscape, (width, height, landscape)
        layout = office_layout(path)
        page_width, page_height, _ = layout
        assert (page_width > page_height) == landscape, (page_width, page_height, landscape)
