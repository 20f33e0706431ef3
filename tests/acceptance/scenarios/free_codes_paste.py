"""Free resource codes in the materials of the demo base G: a pasted
material is proposed the next free code after the current one, F9 of "Ввод
новой расценки" takes a code from the runs, and the base holds the pasted
position under it."""

import basefiles
import steps
import window as w

COLLECTION = "С101"
RANGES = "Диапазон емкостей"
INPUT = "Ввод новой расценки"


def keys(s):
    return {r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
            for r in basefiles.live_records(basefiles.table_path(s.base_folder("G"), "ZEN/o_poz.dbf"))}


def first_free(s):
    taken = keys(s)
    return next(f"{COLLECTION}-{i:04d}" for i in range(1, 10000)
                if basefiles.resource_key_g(f"{COLLECTION}-{i:04d}") not in taken)


def take_first_run(s, field, expected):
    """F9 on the collection's code: the first run begins at the first free
    code; "Принять" puts it into the code box."""
    s.click(field)
    s.key("ctrl+a")
    s.type(COLLECTION, shows=lambda typed: w.text_of(field) == typed)
    s.key("F9")
    ranges = s.window(RANGES)
    grid = w.Grid(w.find(ranges, "table", "Диапазоны"))
    w.wait_until(lambda: grid.text(0, 1) == expected, 10, lambda: f"{expected} first (it shows {grid.text(0, 1)!r})")
    assert grid.text(0, 2) == f"{COLLECTION}-9999", grid.text(0, 2)
    s.click(w.find(ranges, "push button", "Принять"))
    s.no_window(RANGES)
    w.wait_until(lambda: w.text_of(field) == expected, 5, lambda: f"{expected} taken (the box shows {w.text_of(field)!r})")


def current_code(s):
    """F2 and the collection's first code: the positions list stands on it."""
    code = f"{COLLECTION}-0001"
    with s.step(f"F2 {code} Enter"):
        grid = steps.positions(s)
        s.click(grid.cell(0, 1))
        s.key("F2")
        box = w.labelled_by(s.main, "Код:")
        s.key("ctrl+a")
        s.type(code, shows=lambda part: box.name == part)
        s.key("Return")

        def selected():
            g = steps.positions(s)
            rows = g.table.getSelectedRows()
            return g.text(rows[0], g.column_of("Код ресурса")).strip() if len(rows) == 1 else None

        w.wait_until(lambda: selected() == code, 10, lambda: f"the positions list on {code} (it shows {selected()!r})")
    return code


def run(s):
    steps.open_base(s)
    code = current_code(s)
    with s.step(f"copy {code}"):
        s.menu("Правка", "Копировать норматив")
    with s.step("paste: the next free code proposed"):
        s.menu("Правка", "Вставить норматив")
        dialog = s.window(INPUT)
        field = w.find(dialog, "text", "Код расценки:")
        w.wait_until(lambda: w.text_of(field) == f"{code}-0001", 5,
                     lambda: f"the next free code {code}-0001 proposed (the box shows {w.text_of(field)!r})")
    new = first_free(s)
    with s.step("F9 of the new rate's code"):
        take_first_run(s, field, new)
    with s.step(f"pasted as {new}"):
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(INPUT, 20)
        w.wait_until(lambda: basefiles.resource_key_g(new) in keys(s), 10, f"{new} in o_poz.dbf")

