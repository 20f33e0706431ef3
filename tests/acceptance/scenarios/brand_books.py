"""The brand books of demo base G (Справочники > "Спецификации"): the
fragment folder "Основной" chosen, a brand added to the first group with Ins,
a name of two rows (NAIM holds 60 characters) written in the memo with Enter,
its unit chosen with F5 by the one-letter jump; closed and opened again, the
brand is listed with its name. sp_o.dbf and sp_n.dbf hold what was typed."""

import os

import basefiles
import steps
import window as w

FOLDERS = "Список папок с фрагментами спецификаций"
BOOKS = "Справочники для спецификаций"
UNITS = "Единицы измерения"
MARKA = "Ст45"
# 60 characters, then the second row.
ROW_A = "Сталь качественная конструкционная углеродистая марки 45, пр"
ROW_B = "уток круглый диаметром 20 мм"
NEW_KEY = b"\x11\x11\x11\x19"  # key 4: the brands 1 to 3 hold 1..3


def set_folder(s):
    return os.path.join(s.base_folder("G"), "SPC", "Основной")


def brand(s):
    rows = [r for r in basefiles.live_records(os.path.join(set_folder(s), "sp_o.dbf")) if r["METKA"] == NEW_KEY]
    return rows[0] if rows else None


def name_rows(s):
    return [(r["ROST"].decode("cp866"), r["NAIM"].decode("cp866").rstrip())
            for r in basefiles.live_records(os.path.join(set_folder(s), "sp_n.dbf")) if r["METKA"] == NEW_KEY]


def unit_code(s, name):
    path = basefiles.table_path(s.base_folder("G"), "Ei1.dbf")
    return [r["KEI"] for r in basefiles.live_records(path) if r["ED_IZ_W"].decode("cp1251").strip() == name][0]


def open_books(s):
    s.menu("Справочники", "Спецификации")
    folders = s.window(FOLDERS)
    s.click(w.find(folders, "push button", "Принять"))
    s.no_window(FOLDERS)
    books = s.window(BOOKS)
    return books, w.Grid(w.find(books, "table", "Марки"))


def run(s):
    steps.open_base(s)
    with s.step("the fragment Основной, a brand added"):
        books, grid = open_books(s)
        marks = grid.column_of("Марка")
        w.wait_until(lambda: grid.column_texts(marks) == ["09Г2С", "Ст3сп"], 10,
                     lambda: f"the brands of the first group (the grid shows {grid.column_texts(marks)!r})")
        s.click(grid.cell(0, marks))
        s.key("Insert")
        s.window("Марка")
        s.type(MARKA)
        s.key("Return")
        s.no_window("Марка")
        w.wait_until(lambda: brand(s) is not None, 10, "the brand stored")
        assert brand(s)["MARKA"].decode("cp866").strip() == MARKA, brand(s)
        w.wait_until(lambda: MARKA in grid.column_texts(marks), 10, lambda: f"{MARKA} listed")
    with s.step("a name of two rows"):
        memo = w.find(books, "text", "Наименование марки")
        s.click(memo)
        s.type(ROW_A + ROW_B, shows=lambda part: w.text_of(memo) == part)
        s.key("Return")
        w.wait_until(lambda: name_rows(s) == [("А", ROW_A), ("Б", ROW_B)], 10,
                     lambda: f"two name rows (sp_n.dbf holds {name_rows(s)!r})")
    with s.step("the unit by its first letter"):
        row = grid.column_texts(marks).index(MARKA)
        s.click(grid.cell(row, marks))
        s.key("F5")
        units = s.window(UNITS)
        s.type("т")
        s.key("Return")
        s.no_window(UNITS)
        w.wait_until(lambda: brand(s)["KEI"] == unit_code(s, "т"), 10,
                     lambda: f"KEI of т (sp_o.dbf holds {brand(s)['KEI']!r})")
        s.click(w.find(books, "push button", "Выход"))
        s.no_window(BOOKS)
    with s.step("opened again, the brand is there"):
        books, grid = open_books(s)
        marks = grid.column_of("Марка")
        names = grid.column_of("Наименование, характеристика")
        units = grid.column_of("Ед. измерения")
        w.wait_until(lambda: MARKA in grid.column_texts(marks), 10, lambda: f"{MARKA} listed again")
        row = grid.column_texts(marks).index(MARKA)
        assert grid.text(row, names).strip() == ROW_A + ROW_B, grid.text(row, names)
        assert grid.text(row, units).strip() == "т", grid.text(row, units)
        s.click(w.find(books, "push button", "Выход"))
        s.no_window(BOOKS)
