"""Выпуск > "Выпуск дополнений по таблицам замены ресурсов..." on demo G
against itself: demo G and its first region are taken as the previous
edition; the dialog "Выпуск таблиц замены ресурсов" hides its switch; "Все
сборники" and "Принять". The report library writes the additions (the root
alone: both histories are the same) into SM_R/RAB/DOC as
NBRplNorms_<hex>.rtf and, the desktop having no program for RTF, a box
names it. The settings file keeps the range under the command's own
section."""

import steps
import window as w

MENU = ("Выпуск", "Выпуск дополнений по таблицам замены ресурсов...")
CHOOSER = "Выбор прошлой редакции нормативной базы"
DIALOG = "Выпуск таблиц замены ресурсов"


def choose(s):
    dialog = s.window(CHOOSER)
    grid = w.find(dialog, "table", "Нормативные базы")
    row = steps.grid_row(grid, 0, steps.DEMO_G)
    s.click(w.Grid(grid).cell(row, 0))
    s.key("Return")


def run(s):
    steps.open_base(s)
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
