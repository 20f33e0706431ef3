"""Справочники > "Транспортные калькуляции..." on demo G: the menu of the
calculation list opens "Список транспортных калькуляций", the numbers the
materials use beside those of the book, one row a number. Its own menu saves
the list as text ("Сохранить в файл...", a name typed in "Сохранить как"): one
line a row, both columns right-aligned in 30 characters, in 1251 with CR LF.
The first material is given the number 5, which the book lacks, before the
program starts."""

import os

import basefiles

import steps
import window as w
from transport_book import BOOK

LIST = "Список транспортных калькуляций"


def key_of(r):
    return r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]


def run(s):
    prices = basefiles.table_path(s.base_folder("G"), "ZEN/z_poz_c.dbf")
    first = next(key_of(r) for r in basefiles.live_records(prices) if basefiles.oem(r["TIP"]) == "С")
    basefiles.set_fields(prices, lambda r: key_of(r) == first, {"KTR": "5"})
    steps.open_base(s)
    with s.step("the list of numbers"):
        s.menu("Справочники", "Транспортные калькуляции...")
        book = s.window(BOOK)
        grid = w.Grid(w.find(book, "table", "Транспортные калькуляции"))
        w.wait_until(lambda: grid.rows == 19, 10, lambda: f"19 calculations, three a region and one for all (it shows {grid.rows})")
        with s.popup():
            s.click(grid.cell(0, 0), button=3)
        # The popup menu is not on the accessibility bus: from its end, past
        # the import, "Рассчитать..." and "Склонировать...".
        for key in ("Up", "Up", "Up", "Return"):
            s.key(key)
        dialog = s.window(LIST)
        table = w.find(dialog, "table", LIST)
        numbers = w.Grid(table)
        w.wait_until(lambda: numbers.rows >= 3, 10, lambda: f"the numbers listed ({numbers.rows})")
        rows = [(numbers.text(r, 0), numbers.text(r, 1)) for r in range(numbers.rows)]
        books = [b for _, b in rows if b]
        # The book's three a region and the one for every region; the number
        # one material names that the book lacks stands alone.
        assert sorted(books) == ["1", "2", "3", "4"], rows
        assert ("5", "") in rows, rows
        assert len(set(rows)) == len(rows), f"one row a number: {rows}"

    path = os.path.join(s.out, "numbers.txt")
    with s.step("saved as text"):
        with s.popup():
            s.click(numbers.cell(0, 0), button=3)
        for key in ("Up", "Return"):
            s.key(key)
        steps.file_dialog(s, "Сохранить как", path)
        w.wait_until(lambda: os.path.exists(path), 10, "the file written")
        with open(path, "rb") as f:
            lines = f.read().split(b"\r\n")
        assert lines[-1] == b"" and len(lines) - 1 == len(rows), lines
        for (base, book_number), line in zip(rows, lines):
            assert line == base.encode("cp1251").rjust(30) + b"   " + book_number.encode("cp1251").rjust(30), line

    with s.step("Esc twice"):
        s.key("Escape")
        s.no_window(LIST)
        s.key("Escape")
        s.no_window(BOOK)
