"""The card's page "Цены по всем районам" on a machine of demo G: one column a
region, titled by its code; "12,5" typed into C1 of region 02 and Enter store
12.5 in its C3_X field of ZEN\\z_poz_x.dbf and leave its C4_X field byte for
byte; "abc" gets a box and stores nothing; Правка > Отменить brings the file
back (undo is switched on in the settings file)."""

import basefiles
import steps
import window as w

PAGE = "Цены по всем районам"


def prices_path(s):
    return basefiles.table_path(s.base_folder("G"), "ZEN/z_poz_x.dbf")


def file_bytes(s):
    with open(prices_path(s), "rb") as f:
        return f.read()


def regions(s):
    """The regions of rayon.dbf in its order, blank codes left out."""
    rows = basefiles.live_records(basefiles.table_path(s.base_folder("G"), "rayon.dbf"))
    return [r for r in rows if r["RAYON"].strip()]


def machine(s, key):
    return next(r for r in basefiles.live_records(prices_path(s)) if r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] == key)


def text(value):
    return value.decode("cp866").strip()


def type_cell(s, grid, column, typed):
    s.click(grid.cell(0, column))
    s.type(typed)
    s.key("Return")


def run(s):
    with open(s.ini_path(), "wb") as f:
        f.write(b"[NB]\r\nUseUndo=1\r\n")
    s.start()
    steps.accept_user(s)
    steps.choose_base(s)
    steps.choose_rayon(s)
    steps.machines_collection(s)
    positions = steps.positions(s)
    code = positions.text(0, positions.column_of("Код норматива")).strip()
    key = basefiles.resource_key_g(code)
    region = next(r for r in regions(s) if text(r["RAYON"]) == "02")
    column = [text(r["RAYON"]) for r in regions(s)].index("02")
    c3, c4 = "C3_X" + text(region["RAYON_X"]), "C4_X" + text(region["RAYON_X"])

    with s.step(f"{PAGE} of {code}"):
        s.click(positions.cell(0, 1))
        s.click(w.find(s.main, "page tab", PAGE))
        grid = w.Grid(steps.main_grid(s, PAGE))
        w.wait_until(lambda: grid.columns == len(regions(s)), 10,
                     lambda: f"{len(regions(s))} region columns (it shows {grid.columns})")
        titles = [grid.header(c).split(" ")[0] for c in range(grid.columns)]
        assert titles == [text(r["KOD_RAYON"]) for r in regions(s)], titles

    before = machine(s, key)
    pristine = file_bytes(s)
    with s.step("12,5 into C1 of region 02"):
        type_cell(s, grid, column, "12,5")
        w.wait_until(lambda: basefiles.unpack(machine(s, key)[c3]).strip() == "12.5", 10,
                     lambda: f"12.5 in {c3} (it holds {basefiles.unpack(machine(s, key)[c3])!r})")
        after = machine(s, key)
        assert after[c4] == before[c4], (after[c4], before[c4])
        assert {n: v for n, v in after.items() if n != c3} == {n: v for n, v in before.items() if n != c3}
        w.wait_until(lambda: grid.text(0, column).startswith("12.5"), 5,
                     lambda: f"the cell shows the stored price (it shows {grid.text(0, column)!r})")

    written = file_bytes(s)
    with s.step("abc is refused"):
        type_cell(s, grid, column, "abc")
        steps.answer(s, steps.box(s, "abc"), "Ok")
        assert file_bytes(s) == written, "nothing written"
        w.wait_until(lambda: grid.text(0, column).startswith("12.5"), 5,
                     lambda: f"the stored price comes back (it shows {grid.text(0, column)!r})")

    with s.step("undo"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: file_bytes(s) == pristine, 10, "the price file as it was")
