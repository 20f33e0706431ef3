"""Справочники > "Транспортные калькуляции..." (Alt+K) on demo G whose book is
empty (its ktr.dbf the template's), undo on: the menu of the calculation list
offers "Импортировать транспортные калькуляции из другой НБ..."; the base
chooser takes demo M, its region chooser the first region. The book then shows
that region's calculations as region 01's of demo G, their tariffs left for
"Рассчитать калькуляции", and the reference tables are demo M's. Правка >
Отменить puts the three tables back byte for byte."""

import os
import shutil

import basefiles
import steps
import window as w
from transport_book import BOOK, UNDO, ktr_path

TABLES = ("ktr.dbf", "Nadbavki.dbf", "Perevozka.dbf")


def text(value):
    return basefiles.oem(value).strip()


def book_files(s):
    folder = os.path.join(s.base_folder("G"), "TR_CALC")
    out = {}
    for name in TABLES:
        with open(basefiles.table_path(folder, name), "rb") as f:
            out[name] = f.read()
    return out


def run(s):
    shutil.copyfile(basefiles.table_path(s.bin, "Kalmora/Shablon/TR_CALC/ktr.dbf"), ktr_path(s))
    source = basefiles.table_path(s.base_folder("M"), "TR_CALC/ktr.dbf")
    first_region = text(basefiles.live_records(basefiles.table_path(s.base_folder("M"), "rayon.dbf"))[0]["RAYON"])
    expected = [r for r in basefiles.live_records(source) if text(r["RAYON"]) == first_region]
    assert expected, f"demo M has calculations of {first_region}"
    steps.open_base(s)
    with s.step("undo on"):
        s.menu("Параметры", UNDO)
        w.wait_until(lambda: w.checked(s.menu_item("Параметры", UNDO)), 5, "the tick of undo")
    before = book_files(s)

    with s.step("the empty book"):
        s.key("alt+k")
        book = s.window(BOOK)
        table = w.find(book, "table", "Транспортные калькуляции")
        grid = w.Grid(table)
        assert grid.rows == 0, grid.rows

    with s.step("import from demo M"):
        with s.popup():
            s.click(table, button=3)
        # The popup menu is not on the accessibility bus: its last item.
        for key in ("Up", "Return"):
            s.key(key)
        steps.choose_base(s, "Демонстрационная база МТСН")
        steps.choose_rayon(s)
        w.wait_until(lambda: grid.rows == len([r for r in expected if text(r["VID"]) == "И"]), 10,
                     lambda: f"the calculations imported (it shows {grid.rows})")
        rows = basefiles.live_records(ktr_path(s))
        assert len(rows) == len(expected), (len(rows), len(expected))
        assert all(text(r["RAYON"]) == "01" and text(r["RAYON_X"]) == "01" for r in rows), "region 01's now"
        assert all(text(r["TR_RASHOD"]) == "" and text(r["C3"]) == "" for r in rows), "tariffs to be calculated"
        folder = os.path.join(s.base_folder("M"), "TR_CALC")
        for name in TABLES[1:]:
            with open(basefiles.table_path(folder, name), "rb") as f:
                assert book_files(s)[name] == f.read(), name

    with s.step("Esc, then Правка > Отменить"):
        s.key("Escape")
        s.no_window(BOOK)
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: book_files(s) == before, 10, "the three tables as they were")
