"""Free resource codes in the materials of the demo base G: a new position
is proposed the next free code after the current one, and F9 in the editor
lists the runs of free codes and takes the first."""

import basefiles
import steps
import window as w

COLLECTION = "С101"
RANGES = "Диапазон емкостей"
EDITOR = "Создание нового норматива"


def codes(s):
    return {basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"])
            for r in basefiles.live_records(basefiles.table_path(s.base_folder("G"), "ZEN/o_poz.dbf"))}


def first_free(s):
    taken = codes(s)
    return next(f"{COLLECTION}-{i:04d}" for i in range(1, 10000) if f"{COLLECTION}-{i:04d}" not in taken)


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
    grid = steps.positions(s)
    column = grid.column_of("Код норматива")
    s.click(grid.cell(0, column))
    return grid.text(0, column).strip()



def run(s):
    steps.open_base(s, collection=COLLECTION)
    code = current_code(s)
    with s.step(f"a new position after {code}"):
        s.menu("Правка", "Создать новый норматив в НБ...")
        editor = s.window(EDITOR)
        field = w.find(editor, "text", "Код:")
        w.wait_until(lambda: w.text_of(field) == f"{code}-0001", 5,
                     lambda: f"the next free code {code}-0001 proposed (the box shows {w.text_of(field)!r})")
    with s.step("F9 in the editor"):
        take_first_run(s, field, first_free(s))

