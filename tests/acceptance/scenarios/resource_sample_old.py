"""Выпуск > "Выборка ресурсов (по старой технологии)..." on demo G in region
01: the compact "Выборка ресурсов" with "Текущий сборник" as it comes; the
requirement list of the current collection is written into SM_R/RAB/DOC as
PotrebResurs_<hex>.rtf, an RTF document, compared whole with the base's tables (documents.py)."""

import os

import documents
import steps
import window as w

MENU = ("Выпуск", "Выборка ресурсов (по старой технологии)...")
SELECTION = "Выборка ресурсов"


def run(s):
    steps.open_base(s)
    before = steps.documents(s)

    with s.step("the compact selection"):
        s.menu(*MENU)
        dialog = s.window(SELECTION)
        assert w.checked(w.find(dialog, "radio button", "Текущий сборник"))
        s.click(w.find(dialog, "push button", "Выборка"))
        s.no_window(SELECTION)

    with s.step("the requirement list written"):
        steps.form_parameters(s)
        w.wait_until(lambda: len(steps.documents(s)) == len(before) + 1, 60,
                     lambda: f"one new document in RAB/DOC (there are {steps.documents(s)})")
        new = [d for d in steps.documents(s) if d not in before]
        assert new[0].startswith("PotrebResurs_") and new[0].endswith(".rtf"), new
        path = os.path.join(s.root, "SM_R", "RAB", "DOC", new[0])
        w.wait_until(lambda: os.path.getsize(path) > 0, 30, "the document written")
        steps.opener_box(s, new[0], MENU[-1])
        with open(path, "rb") as f:
            assert f.read(5) == b"{\\rtf", path
        ini = s.ini()
        assert ini.get("VyborkaResurs", "VidDiapason") == "0", ini.sections

    with s.step("the requirement list against the base"):
        documents.check_against_base(s, s.base_folder("G"), [(path, ("01",))])
