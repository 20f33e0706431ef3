"""The corrections catalogue of the demo installation from demo base G:
"Поправки по МДС..." shows the two folders of type "G"; a section selected
and the coefficient "ЗП (Н5)" of its first correction (1.1, Н5 = 1.2)
changed to 1,5, koeff.dbf holds 1.5 and the window opened again shows it."""

import os

import basefiles
import steps
import window as w

CAPTION = "Редактор поправок по МДС"
FOLDERS = ["МДС 81-35.2004 Методика определения стоимости строительной продукции",
           "МДС 81-36.2004 Указания по применению федеральных единичных расценок"]
SECTION = "Приложение 1. Условия производства работ"


def open_window(s):
    s.menu("Справочники", "Поправки по МДС...")
    dialog = s.window(CAPTION)
    tree = w.Grid(w.find(dialog, "tree", "Поправки по МДС"))
    grid = w.Grid(w.find(dialog, "table", "Поправки"))
    w.wait_until(lambda: tree.column_texts(0) == FOLDERS, 10,
                 lambda: f"the folders of type G (the tree shows {tree.column_texts(0)!r})")
    return dialog, tree, grid


def select_section(s, tree):
    s.click(tree.cell(0, 0))
    s.key("Right")
    w.wait_until(lambda: tree.column_texts(0)[:2] == [FOLDERS[0], SECTION], 10,
                 lambda: f"the section under the first folder (the tree shows {tree.column_texts(0)!r})")
    s.key("Down")


def koeff_values(s, number):
    path = os.path.join(s.root, "NormDoc", "МДС", "Поправки", "MDS81-35", "koeff.dbf")
    return sorted(r["VALUE"].strip().decode("cp1251") for r in basefiles.live_records(path)
                  if r["H"].strip() == number.encode())


def run(s):
    steps.open_base(s)
    with s.step("the catalogue, a section selected"):
        dialog, tree, grid = open_window(s)
        select_section(s, tree)
        codes = grid.column_of("Код")
        n5 = grid.column_of("ЗП (Н5)")
        w.wait_until(lambda: grid.text(0, codes) == "1.1" and grid.text(0, n5) == "1.2", 10,
                     lambda: f"1.1 with Н5 1.2 first (the grid shows {grid.text(0, codes)!r}, {grid.text(0, n5)!r})")
    with s.step("the coefficient changed"):
        s.click(grid.cell(0, n5), double=True)
        s.key("ctrl+a")
        s.type("1,5")
        s.key("Return")
        w.wait_until(lambda: koeff_values(s, "5") == ["1.5"], 10,
                     lambda: f"Н5 stored as 1.5 (koeff.dbf holds {koeff_values(s, '5')!r})")
        assert koeff_values(s, "3") == ["0.8"], koeff_values(s, "3")
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(CAPTION)
    with s.step("the window opened again"):
        dialog, tree, grid = open_window(s)
        select_section(s, tree)
        n5 = grid.column_of("ЗП (Н5)")
        w.wait_until(lambda: grid.text(0, n5) == "1.5", 10,
                     lambda: f"the value kept (the grid shows {grid.text(0, n5)!r})")
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(CAPTION)
