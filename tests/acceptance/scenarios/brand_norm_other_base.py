"""The estimate norm of a brand taken from another base (demo base G open on
Е01): on "Ст3сп", Ctrl+F4 opens the base chooser, demo base M is chosen, its
collection chooser offers no add or delete, "Земляные работы" is chosen and
"Принять" takes its first position; sp_o.dbf holds that key with the base type
"M". Afterwards F4 on "09Г2С" offers the collections of G again (Е02 taken
there), and the main window stays on Е01."""

import os

import basefiles
import steps
import window as w

DEMO_M = "Демонстрационная база МТСН"
BOOKS = "Справочники для спецификаций"
POSITIONS = "Просмотр сборника"
KEY_1 = b"\x11\x11\x11\x16"  # Ст3сп
KEY_2 = b"\x11\x11\x11\x17"  # 09Г2С
M_COLLECTION = "Земляные работы"


def brand(s, key):
    path = os.path.join(s.base_folder("G"), "SPC", "Основной", "sp_o.dbf")
    return [r for r in basefiles.live_records(path) if r["METKA"] == key][0]


def m_collection_key(s):
    """TIP and SBOR of the collection of M named M_COLLECTION, from its n_knig.dbf."""
    path = basefiles.table_path(s.base_folder("M"), "ZEN/n_knig.dbf")
    for r in basefiles.live_records(path):
        if r["NAIM"].decode("cp866").strip().startswith(M_COLLECTION):
            return r["TIP"], r["SBOR"]
    raise AssertionError(f"no collection {M_COLLECTION} in demo base M")


def collection_named(dialog, name):
    tree = w.find(dialog, "tree", "Сборники")
    g = w.Grid(tree)
    for r in range(g.rows):
        if name in g.text(r, 0):
            return g.cell(r, 0)
    raise AssertionError(f"no collection {name} in the chooser: {g.column_texts(0)}")


def take_first_position(s):
    dialog = s.window(POSITIONS)
    norms = w.Grid(w.find(dialog, "table", "Нормативы"))
    w.wait_until(lambda: norms.rows > 0, 10, "positions listed")
    code = norms.text(0, 0).strip()
    s.click(norms.cell(0, 0))
    s.click(w.find(dialog, "push button", "Принять"))
    s.no_window(POSITIONS)
    return code


def row_of(grid, marks, marka):
    w.wait_until(lambda: marka in grid.column_texts(marks), 10, f"{marka} listed")
    return grid.column_texts(marks).index(marka)


def run(s):
    steps.open_base(s)
    first_before = steps.positions(s).text(0, 0)
    tip, sbor = m_collection_key(s)
    with s.step("Ctrl+F4 on Ст3сп, demo base M"):
        s.menu("Справочники", "Спецификации")
        folders = s.window("Список папок с фрагментами спецификаций")
        s.click(w.find(folders, "push button", "Принять"))
        books = s.window(BOOKS)
        grid = w.Grid(w.find(books, "table", "Марки"))
        marks = grid.column_of("Марка")
        s.click(grid.cell(row_of(grid, marks, "Ст3сп"), marks))
        s.key("ctrl+F4")
        steps.choose_base(s, DEMO_M)
    with s.step(f"collection {M_COLLECTION} of M, only to choose"):
        chooser = s.window(steps.SBORNIK_DIALOG)
        offered = [w.text_of(b) for b in w.find_all(chooser, "push button", showing_only=True)]
        assert not any("Добавить сборник" in t or "Удалить сборник" in t for t in offered), offered
        s.click(collection_named(chooser, M_COLLECTION))
        next_button = w.find(chooser, "push button", "Далее")
        w.wait_until(lambda: w.enabled(next_button), 5, "Далее enabled on a collection")
        s.click(next_button)
        s.no_window(steps.SBORNIK_DIALOG)
    with s.step("the first position of M taken"):
        code = take_first_position(s)
        w.wait_until(lambda: brand(s, KEY_1)["DOP"] == b"M", 10,
                     lambda: f"DOP of M (sp_o.dbf holds {brand(s, KEY_1)['DOP']!r})")
        stored = brand(s, KEY_1)
        assert (stored["TIP"], stored["SBOR"]) == (tip, sbor), stored
        estimate = grid.column_of("Шифр по смете")
        row = row_of(grid, marks, "Ст3сп")
        w.wait_until(lambda: grid.text(row, estimate).strip() == code, 10,
                     lambda: f"{code} shown (the cell shows {grid.text(row, estimate)!r})")
    with s.step("F4 on 09Г2С: the collections of G again"):
        s.click(grid.cell(row_of(grid, marks, "09Г2С"), marks))
        s.key("F4")
        steps.choose_collection(s, "Е02")
        code = take_first_position(s)
        assert code.startswith("Е02"), code
        w.wait_until(lambda: brand(s, KEY_2)["DOP"] == b"G", 10,
                     lambda: f"DOP of G (sp_o.dbf holds {brand(s, KEY_2)['DOP']!r})")
        s.click(w.find(books, "push button", "Выход"))
        s.no_window(BOOKS)
    with s.step("the main window still on Е01 of G"):
        assert steps.positions(s).text(0, 0) == first_before, steps.positions(s).text(0, 0)
