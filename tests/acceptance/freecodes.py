"""Steps of the free resource codes on demo base G: the positions' keys, the
first free code of a collection, F9 taking the first run of free codes."""

import basefiles
import steps
import window as w

RANGES = "Диапазон емкостей"


def keys(s):
    """The keys of the positions of demo base G."""
    return {r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
            for r in basefiles.live_records(basefiles.table_path(s.base_folder("G"), "ZEN/o_poz.dbf"))}


def first_free(s, collection):
    """The first code of the collection that o_poz.dbf does not hold."""
    taken = keys(s)
    return next(f"{collection}-{i:04d}" for i in range(1, 10000)
                if basefiles.resource_key_g(f"{collection}-{i:04d}") not in taken)


def take_first_run(s, field, collection, expected):
    """F9 on the collection's code: the first run begins at the first free
    code; "Принять" puts it into the code box."""
    s.click(field)
    s.key("ctrl+a")
    s.type(collection, shows=lambda typed: w.text_of(field) == typed)
    s.key("F9")
    ranges = s.window(RANGES)
    grid = w.Grid(w.find(ranges, "table", "Диапазоны"))
    w.wait_until(lambda: grid.text(0, 1) == expected, 10, lambda: f"{expected} first (it shows {grid.text(0, 1)!r})")
    assert grid.text(0, 2) == f"{collection}-9999", grid.text(0, 2)
    s.click(w.find(ranges, "push button", "Принять"))
    s.no_window(RANGES)
    w.wait_until(lambda: w.text_of(field) == expected, 5, lambda: f"{expected} taken (the box shows {w.text_of(field)!r})")


def current_code(s, collection):
    """F2 and the collection's first code: the positions list stands on it."""
    code = f"{collection}-0001"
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
