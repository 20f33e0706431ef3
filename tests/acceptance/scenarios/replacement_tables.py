"""Выпуск > "Выпуск таблиц замены ресурсов..." on demo G after С101-0001 was replaced by
С101-0002 in collection Е01 (Ctrl+R): the dialog "Выпуск таблиц замены ресурсов" shows its
switch "Дополнительно выводить замену для ФЕР" off and enabled; "Все сборники" and
"Принять". No second base is asked for; the report library writes the tables into
SM_R/RAB/DOC as NBRplNorms_<hex>.rtf and, the desktop having no program for RTF, a box
names it. The whole document is compared with the base's tables and its history
(documents.py): each row a rate's С101-0002 beside the С101-0001 it replaced, with their
names, units and consumptions. The settings file keeps the range and the switch off."""

import os

import basefiles
import documents
import steps
import window as w

MENU = ("Выпуск", "Выпуск таблиц замены ресурсов...")
DIALOG = "Выпуск таблиц замены ресурсов"
OLD, NEW = "С101-0001", "С101-0002"


def run(s):
    folder = s.base_folder("G")
    steps.open_base(s)
    steps.replace_in_collection(s, OLD, NEW)
    history = basefiles.live_records(basefiles.table_path(folder, "ZEN/r_zamena.dbf"))
    assert history, "the replacement wrote no history"
    before = steps.documents(s)

    with s.step("the range: every collection"):
        s.menu(*MENU)
        dialog = s.window(DIALOG)
        switch = w.find(dialog, "check box", "Дополнительно выводить замену для ФЕР")
        assert not w.checked(switch) and w.enabled(switch), "off and enabled"
        s.click(w.find(dialog, "radio button", "Все сборники"))
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(DIALOG)

    with s.step("the tables written by the report library"):
        steps.box(s, "Не найдена программа для открытия файла:", timeout=60)
        s.key("Return")
        w.wait_until(lambda: len(steps.documents(s)) == len(before) + 1, 10,
                     lambda: f"one new document in RAB/DOC (there are {steps.documents(s)})")
        new = [d for d in steps.documents(s) if d not in before]
        assert new[0].startswith("NBRplNorms_") and new[0].endswith(".rtf"), new
        ini = s.ini()
        assert ini.get("PrintTableZamenaResurs", "VidDiapason") == "1", ini.sections
        assert ini.get("PrintTableZamenaResurs", "bUseEtalonNB", "0") in ("0", "false", "False"), ini.sections

    with s.step("the whole document against the base"):
        documents.check_against_base(s, folder, [(os.path.join(s.root, "SM_R", "RAB", "DOC", new[0]), None)])
    steps.quit_program(s)
