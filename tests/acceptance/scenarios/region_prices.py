"""The card's page "Цены по всем районам" on a machine of demo G: one column a
region, titled by its code; "12,5" typed into C1 of region 02 and Enter store
12.5 in its C3_X field of ZEN\\z_poz_x.dbf and leave its C4_X field byte for
byte; "abc" gets a box and stores nothing; Правка > Отменить brings the file
back (undo is switched on in the settings file)."""

import basefiles
import steps
import window as w
from pricespage import PAGE, file_bytes, machine, open_machines, open_page, regions, text

def type_cell(s, grid, column, typed):
    s.click(grid.cell(0, column))
    s.type(typed)
    s.key("Return")


def run(s):
    positions, code, key = open_machines(s)
    region = next(r for r in regions(s) if text(r["RAYON"]) == "02")
    column = [text(r["RAYON"]) for r in regions(s)].index("02")
    c3, c4 = "C3_X" + text(region["RAYON_X"]), "C4_X" + text(region["RAYON_X"])

    with s.step(f"{PAGE} of {code}"):
        grid = open_page(s, positions)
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
