"""The estimate norm of a brand in the brand books of demo base G
(open on collection Е01): on "Ст3сп", F4 opens the collection chooser, Е02 is
chosen, "Просмотр сборника" lists its positions and "Принять" takes the first;
the brand's "Шифр по смете" shows that code and sp_o.dbf holds its key with
the base type "G". The main window stays on Е01 afterwards."""

import os

import basefiles
import steps
import window as w

BOOKS = "Справочники для спецификаций"
POSITIONS = "Просмотр сборника"
KEY_1 = b"\x11\x11\x11\x16"


def brand(s):
    path = os.path.join(s.base_folder("G"), "SPC", "Основной", "sp_o.dbf")
    return [r for r in basefiles.live_records(path) if r["METKA"] == KEY_1][0]


def run(s):
    steps.open_base(s)
    first_before = steps.positions(s).text(0, 0)
    with s.step("F4 on Ст3сп, collection Е02"):
        s.menu("Справочники", "Спецификации")
        folders = s.window("Список папок с фрагментами спецификаций")
        s.click(w.find(folders, "push button", "Принять"))
        books = s.window(BOOKS)
        grid = w.Grid(w.find(books, "table", "Марки"))
        marks = grid.column_of("Марка")
        w.wait_until(lambda: "Ст3сп" in grid.column_texts(marks), 10, "Ст3сп listed")
        row = grid.column_texts(marks).index("Ст3сп")
        s.click(grid.cell(row, marks))
        s.key("F4")
        steps.choose_collection(s, "Е02")
    with s.step("the first position taken"):
        dialog = s.window(POSITIONS)
        norms = w.Grid(w.find(dialog, "table", "Нормативы"))
        w.wait_until(lambda: norms.rows > 0, 10, "positions of Е02 listed")
        code = norms.text(0, 0).strip()
        assert code.startswith("Е02"), code
        s.click(norms.cell(0, 0))
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(POSITIONS)
        estimate = grid.column_of("Шифр по смете")
        w.wait_until(lambda: grid.text(row, estimate).strip() == code, 10,
                     lambda: f"{code} shown (the cell shows {grid.text(row, estimate)!r})")
        stored = brand(s)
        assert stored["TIP"] != b" " and stored["DOP"] == b"G", stored
        s.click(w.find(books, "push button", "Выход"))
        s.no_window(BOOKS)
    with s.step("the main window still on Е01"):
        assert steps.positions(s).text(0, 0) == first_before, steps.positions(s).text(0, 0)
