"""Справочники > "Транспортные калькуляции..." (Alt+K) on demo G, undo on: the
three calculations of region 03 are deleted (Del, Yes), then the menu of a
calculation of region 01 clones the calculations of "01" to the region ticked
in "Выбор районов": after Yes to the question ktr.dbf holds three calculations
of 03 again, of the same numbers, their tariffs left for "Рассчитать
калькуляции", the copies' elements under the copies. Правка > Отменить takes the
clone back."""

import basefiles
import steps
import window as w
from transport_book import BOOK, UNDO, file_bytes, ktr_path


def text(value):
    return basefiles.oem(value).strip()


def rows_of(s, rayon):
    return [r for r in basefiles.live_records(ktr_path(s)) if text(r["RAYON"]) == rayon]


def choose_filter(s, book, prefix):
    combo = w.find(book, "combo box")  # the region filter, named by its choice
    s.click(combo)
    s.click(w.find(s.app, "list item", predicate=lambda a: (a.name or "").startswith(prefix), into_items=True))


def run(s):
    steps.open_base(s)
    with s.step("undo on"):
        s.menu("Параметры", UNDO)
        w.wait_until(lambda: w.checked(s.menu_item("Параметры", UNDO)), 5, "the tick of undo")
    assert len(rows_of(s, "03")) == 15

    with s.step("the calculations of 03 deleted"):
        s.key("alt+k")
        book = s.window(BOOK)
        grid = w.Grid(w.find(book, "table", "Транспортные калькуляции"))
        w.wait_until(lambda: grid.rows == 19, 10, lambda: f"19 calculations, three a region and one for all (it shows {grid.rows})")
        choose_filter(s, book, "03:")
        w.wait_until(lambda: grid.rows == 3, 10, lambda: f"the three of 03 (it shows {grid.rows})")
        for left in (2, 1, 0):
            s.click(grid.cell(0, 0))
            s.key("Delete")
            steps.answer(s, steps.box(s, "Удалить запись?"), "Yes")
            w.wait_until(lambda: grid.rows == left, 10, lambda: f"{left} left (it shows {grid.rows})")
        assert rows_of(s, "03") == []
        deleted = file_bytes(s)

    with s.step("clone 01 to 03"):
        choose_filter(s, book, "01:")
        w.wait_until(lambda: grid.rows == 3, 10, lambda: f"the three of 01 (it shows {grid.rows})")
        with s.popup():
            s.click(grid.cell(0, 0), button=3)
        # The popup menu is not on the accessibility bus: from its end, past
        # the import (off: the book has rows) and "Рассчитать калькуляции...".
        for key in ("Up", "Up", "Return"):
            s.key(key)
        chooser = s.window("Выбор районов")
        item = w.find(chooser, "list item", predicate=lambda a: (a.name or "").startswith("03:"), into_items=True)
        s.click(item)
        s.key("space")
        s.click(w.find(chooser, "push button", "Принять"))
        steps.answer(s, steps.box(s, "Склонировать транспортные калькуляции?"), "Yes")
        w.wait_until(lambda: len(rows_of(s, "03")) == 15, 10, lambda: f"15 rows of 03 ({len(rows_of(s, '03'))})")
        copies = rows_of(s, "03")
        ids = {text(r["ID"]) for r in copies}
        calcs = sorted(text(r["KTR"]) for r in copies if text(r["VID"]) == "И")
        assert calcs == ["1", "2", "3"], calcs
        assert all(text(r["DED"]) == "" or text(r["DED"]) in ids for r in copies), "elements under the copies"
        assert all(text(r["TR_RASHOD"]) == "" and text(r["RAYON_X"]) == "03" for r in copies)

    with s.step("Esc, then Правка > Отменить"):
        s.key("Escape")
        s.no_window(BOOK)
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: file_bytes(s) == deleted, 10, "ktr.dbf as before the clone")
