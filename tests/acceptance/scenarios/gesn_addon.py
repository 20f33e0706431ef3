"""Выпуск > "Выпуск дополнений по ГЭСН..." on demo G against itself: demo G
and its first region are taken as the previous edition; in "Выбор сборников
единичных расценок" "Принять" with nothing ticked gives the warning "Должна
быть выбрана одна категория сборников единичных расценок!" and the list
again; "Монтаж оборудования" ticked and accepted, the name switches as they
come. The report library writes the additions into SM_R/RAB/DOC as
NBGESNAddon_<hex>.rtf and, the desktop having no program for RTF, a box
names it."""

import steps
import window as w

MENU = ("Выпуск", "Выпуск дополнений по ГЭСН...")
CHOOSER = "Выбор прошлой редакции нормативной базы"
CATEGORIES = "Выбор сборников единичных расценок"
NAMES = "Параметры сравнения наименований"
WARNING = "Должна быть выбрана одна категория сборников единичных расценок!"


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

    with s.step("no category: the warning, the list again"):
        dialog = s.window(CATEGORIES)
        s.click(w.find(dialog, "push button", "Принять"))
        steps.answer(s, steps.box(s, WARNING), "Ok")

    with s.step("Монтаж оборудования ticked"):
        dialog = s.window(CATEGORIES)
        item = w.find(dialog, "list item", "Монтаж оборудования", into_items=True)
        s.click(item)
        s.key("space")
        w.wait_until(lambda: w.checked(item), 5, "Монтаж оборудования ticked")
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(CATEGORIES)

    with s.step("the name switches as they come"):
        dialog = s.window(NAMES)
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(NAMES)

    with s.step("the additions written by the report library"):
        steps.box(s, "Не найдена программа для открытия файла:")
        s.key("Return")
        w.wait_until(lambda: len(steps.documents(s)) == len(before) + 1, 10,
                     lambda: f"one new document in RAB/DOC (there are {steps.documents(s)})")
        new = [d for d in steps.documents(s) if d not in before]
        assert new[0].startswith("NBGESNAddon_") and new[0].endswith(".rtf"), new
