"""The factory prices of a brand in the brand books of demo base G:
on brand "09Г2С" (one price row: 900.00 from 1000 by -100) F3 opens
"Цена-завод"; Ins adds a row for the factory chosen in "Заводы"; its current
price 1000 and its formula "*1.2" typed, the base price follows: 1200.00 in
the grid and in sp_z.dbf."""

import os

import basefiles
import steps
import window as w

BOOKS = "Справочники для спецификаций"
PRICES = "Цена-завод"
FACTORIES = "Заводы"
KEY = b"\x11\x11\x11\x17"  # brand 2
FACTORY_2 = b"\x11\x11\x17"


def price_rows(s):
    path = os.path.join(s.base_folder("G"), "SPC", "Основной", "sp_z.dbf")
    return [(r["KOD_ZAV"], r["C5_O"].decode("cp866").strip(), r["C5_TEK"].decode("cp866").strip(),
             r["FORMULA"].decode("cp866").strip()) for r in basefiles.live_records(path) if r["METKA"] == KEY]


def type_cell(s, grid, row, column, text):
    s.click(grid.cell(row, column), double=True)
    s.key("ctrl+a")
    s.type(text)
    s.key("Return")


def run(s):
    steps.open_base(s)
    with s.step("the prices of 09Г2С"):
        s.menu("Справочники", "Спецификации")
        folders = s.window("Список папок с фрагментами спецификаций")
        s.click(w.find(folders, "push button", "Принять"))
        books = s.window(BOOKS)
        grid = w.Grid(w.find(books, "table", "Марки"))
        marks = grid.column_of("Марка")
        w.wait_until(lambda: "09Г2С" in grid.column_texts(marks), 10, "09Г2С listed")
        s.click(grid.cell(grid.column_texts(marks).index("09Г2С"), marks))
        s.key("F3")
        dialog = s.window(PRICES)
        prices = w.Grid(w.find(dialog, "table", "Цены заводов"))
        w.wait_until(lambda: prices.rows == 1, 10, "one price row")
    with s.step("a row for factory 2"):
        s.click(w.find(dialog, "push button", "Ins - Добавить"))
        factories = s.window(FACTORIES)
        table = w.Grid(w.find(factories, "table", "Заводы"))
        s.click(table.cell(1, 0))
        s.click(w.find(factories, "push button", "Принять"))
        s.no_window(FACTORIES)
        w.wait_until(lambda: len(price_rows(s)) == 2, 10, lambda: f"a second row (sp_z.dbf: {price_rows(s)!r})")
        assert price_rows(s)[1] == (FACTORY_2, "", "", ""), price_rows(s)
    with s.step("current price 1000 and formula *1.2"):
        w.wait_until(lambda: prices.rows == 2, 10, "two rows shown")
        row = 1
        type_cell(s, prices, row, prices.column_of("Текущая цена"), "1000")
        w.wait_until(lambda: price_rows(s)[1][1:] == ("1000.00", "1000", ""), 10,
                     lambda: f"the base price is the current one (sp_z.dbf: {price_rows(s)!r})")
        type_cell(s, prices, row, prices.column_of("Формула пересчета"), "*1.2")
        w.wait_until(lambda: price_rows(s)[1][1:] == ("1200.00", "1000", "*1.2"), 10,
                     lambda: f"the base price follows the formula (sp_z.dbf: {price_rows(s)!r})")
        base = prices.column_of("Базисная цена")
        w.wait_until(lambda: prices.text(row, base).strip() == "1200.00", 10,
                     lambda: f"1200.00 shown ({prices.text(row, base)!r})")
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(PRICES)
        s.click(w.find(books, "push button", "Выход"))
        s.no_window(BOOKS)
