"""Справочники > "Расширенный справочник ресурсов..." on demo base G with a
book planted for the first two norms of the base: F5 and a resource code
typed bring the grid to that resource's row (the name box shows its name);
Enter on the name cell, a new name typed and Enter store the name in
resursy.dbf (NAIM_W, 1251); Esc closes the window, and Правка > Отменить
gives the book back its bytes."""

import os

import basefiles
import steps
import window as w

ITEM = ("Справочники", "Расширенный справочник ресурсов...")
TITLE = "Расширенный справочник ресурсов"
FIELDS = [("TIP", 1), ("SBOR", 3), ("TABL", 3), ("POZ", 3), ("TIP_RES", 1), ("SBOR_RES", 3), ("TABL_RES", 3),
          ("POZ_RES", 3), ("ID_RES", 2), ("SRC_RES", 30), ("ALT_RES", 40), ("NAIM_W", 200), ("NAIM_W1", 200),
          ("KEI", 2)]
RESOURCES = [("С101-0000", "Песок природный"), ("С102-0000", "Щебень из природного камня")]
NEW_NAME = "Щебень гранитный"


def plant(folder):
    """Two rows: the first two norms of o_poz.dbf, each with a group resource."""
    norms = []
    for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/o_poz.dbf")):
        key = r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
        if key not in norms and r["TIP"].decode("cp866") == "Е":
            norms.append(key)
        if len(norms) == len(RESOURCES):
            break
    rows = []
    for key, (code, name) in zip(norms, RESOURCES):
        res = basefiles.resource_key_g(code)
        rows.append({"TIP": key[0:1], "SBOR": key[1:4], "TABL": key[4:7], "POZ": key[7:10],
                     "TIP_RES": res[0:1], "SBOR_RES": res[1:4], "TABL_RES": res[4:7], "POZ_RES": res[7:10],
                     "ID_RES": b"\x56\x11", "NAIM_W": name.encode("cp1251"), "KEI": b"\x11\x11"})
    path = os.path.join(folder, "resursy.dbf")
    basefiles.write_table(path, FIELDS, rows)
    return path


def names(path):
    return [r["NAIM_W"].decode("cp1251").strip() for r in basefiles.live_records(path)]


def run(s):
    steps.undo_on(s)
    book = plant(s.base_folder("G"))
    steps.open_base(s)
    with s.step("the window"):
        s.menu(*ITEM)
        window = s.window(TITLE)
        grid = w.Grid(w.find(window, "table", TITLE))
        memo = w.find(window, "text", "Наименование")
        code_column, name_column = grid.column_of("Код ресурса|КЛМ"), grid.column_of("Наименование ресурса")
        w.wait_until(lambda: grid.rows == 2, 10, lambda: f"two rows (it shows {grid.rows})")
        assert [grid.text(r, code_column).strip() for r in range(2)] == [c for c, _ in RESOURCES], \
            [grid.text(r, code_column) for r in range(2)]
        w.wait_until(lambda: w.text_of(memo) == RESOURCES[0][1], 5,
                     lambda: f"the first row's name (it shows {w.text_of(memo)!r})")
    before = basefiles.tables(s.base_folder("G"))[book]
    with s.step("F5, a resource code"):
        s.key("F5")
        search = w.find(window, "text", "F5 - по коду ресурса")
        w.wait_until(lambda: w.focused(search), 5, "the resource-code field focused")
        s.type("С102-0000", shows=lambda typed: w.text_of(search) == typed)
        w.wait_until(lambda: w.text_of(memo) == RESOURCES[1][1], 5,
                     lambda: f"the found row's name (it shows {w.text_of(memo)!r})")
    with s.step("the name edited in place"):
        s.click(grid.cell(1, name_column))
        s.key("Return")
        editor = w.find(window, "text", "Значение")
        w.wait_until(lambda: w.text_of(editor) == RESOURCES[1][1], 5,
                     lambda: f"the name in the editor (it shows {w.text_of(editor)!r})")
        s.key("ctrl+a")
        s.type(NEW_NAME, shows=lambda typed: w.text_of(editor) == typed)
        s.key("Return")
        w.wait_until(lambda: names(book)[1] == NEW_NAME, 10, lambda: f"the new name stored ({names(book)!r})")
        w.wait_until(lambda: w.text_of(memo) == NEW_NAME, 5, lambda: f"the name box ({w.text_of(memo)!r})")
        assert names(book)[0] == RESOURCES[0][1], names(book)
    with s.step("Esc, Правка > Отменить"):
        s.key("Escape")
        s.no_window(TITLE)
        steps.undo_step(s, TITLE)
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: basefiles.tables(s.base_folder("G"))[book] == before, 10,
                     lambda: f"the book's old bytes (names {names(book)!r})")
