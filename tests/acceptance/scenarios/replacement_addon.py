"""Выпуск > "Выпуск дополнений по таблицам замены ресурсов..." on demo G after С101-0001 was
replaced by С101-0002 in collection Е01 (Ctrl+R), against a copy of demo G made before, whose
history holds no record, listed in SM_R/instal.dbf as a previous edition: it and its first region
chosen; the dialog "Выпуск
таблиц замены ресурсов" hides its switch; "Все сборники" and "Принять". The report library
writes the additions into SM_R/RAB/DOC as NBRplNorms_<hex>.rtf and, the desktop having no
program for RTF, a box names it. The whole document is compared with the base's tables and its
history (documents.py): each new chain's С101-0002 beside the С101-0001 it replaced. The
settings file keeps the range under the command's own section."""

import os
import shutil

import basefiles
import documents
import steps
import window as w

MENU = ("Выпуск", "Выпуск дополнений по таблицам замены ресурсов...")
CHOOSER = "Выбор прошлой редакции нормативной базы"
DIALOG = "Выпуск таблиц замены ресурсов"
PREVIOUS = "Демонстрационная база ГЭСН, прошлая редакция"
OLD, NEW = "С101-0001", "С101-0002"


def choose(s):
    dialog = s.window(CHOOSER)
    grid = w.find(dialog, "table", "Нормативные базы")
    row = steps.grid_row(grid, 0, PREVIOUS)
    s.click(w.Grid(grid).cell(row, 0))
    s.key("Return")


def run(s):
    shutil.copytree(s.base_folder("G"), os.path.join(s.root, "NB", "PREV_G"))
    basefiles.append_row(os.path.join(s.root, "SM_R", "instal.dbf"),
                         {"NAIM": PREVIOUS.encode("cp866"), "DIR": b"K:\\NB\\PREV_G\\", "BAZ_": b"PREV_G"})
    steps.open_base(s)
    steps.replace_in_collection(s, OLD, NEW)
    before = steps.documents(s)

    with s.step("the previous edition"):
        s.menu(*MENU)
        choose(s)
        steps.choose_rayon(s)

    with s.step("the range: every collection"):
        dialog = s.window(DIALOG)
        s.click(w.find(dialog, "radio button", "Все сборники"))
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(DIALOG)

    with s.step("the additions written by the report library"):
        steps.box(s, "Не найдена программа для открытия файла:", timeout=60)
        s.key("Return")
        w.wait_until(lambda: len(steps.documents(s)) == len(before) + 1, 10,
                     lambda: f"one new document in RAB/DOC (there are {steps.documents(s)})")
        new = [d for d in steps.documents(s) if d not in before]
        assert new[0].startswith("NBRplNorms_") and new[0].endswith(".rtf"), new
        ini = s.ini()
        assert ini.get("PrintDopTableZamenaResurs", "VidDiapason") == "1", ini.sections

    with s.step("the whole document against the base"):
        documents.check_against_base(s, s.base_folder("G"),
                                     [(os.path.join(s.root, "SM_R", "RAB", "DOC", new[0]), None)])
    steps.quit_program(s)
