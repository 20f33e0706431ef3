"""The card's page "Цены по всем районам" on a machine of demo G: C1 of the
first region copied with the page's popup "Копировать С1", then "Вставить С1
для всех районов" stores that price in the C3_X field of every region of
ZEN\\z_poz_x.dbf and leaves every C4_X field byte for byte; Правка > Отменить
brings every byte of the file back (undo is switched on in the settings
file)."""

import basefiles
import steps
import window as w
from pricespage import PAGE, file_bytes, machine, open_machines, open_page, regions, text

def prices(s, key, prefix):
    """The region's price of the machine, by region code, as stored."""
    row = machine(s, key)
    return {text(r["RAYON"]): row[prefix + text(r["RAYON_X"])] for r in regions(s)}


def popup_item(s, grid, column, downs):
    """The popup menu of a cell, its item taken by the keys: the menu is not on
    the accessibility bus."""
    s.click(grid.cell(0, column))
    with s.popup():
        s.click(grid.cell(0, column), button=3)
    for _ in range(downs):
        s.key("Down")
        steps.settle(0.2)
    s.key("Return")


def run(s):
    positions, code, key = open_machines(s)

    with s.step(f"{PAGE} of {code}"):
        grid = open_page(s, positions)
        w.wait_until(lambda: grid.text(0, 0).strip(), 10, "the first region's price shown")
        copied = grid.text(0, 0).strip()
        before = {r: basefiles.unpack(v).strip() for r, v in prices(s, key, "C3_X").items()}
        assert len(set(before.values())) > 1, f"the regions' prices differ before the paste: {before}"

    pristine = file_bytes(s)
    c4 = prices(s, key, "C4_X")
    with s.step("Копировать С1, then Вставить С1 для всех районов"):
        popup_item(s, grid, 0, 1)
        popup_item(s, grid, len(regions(s)) - 1, 3)
        w.wait_until(lambda: all(float(basefiles.unpack(v)) == float(copied)
                                 for v in prices(s, key, "C3_X").values()), 10,
                     lambda: f"{copied} in every region (the file holds {prices(s, key, 'C3_X')})")
        assert prices(s, key, "C4_X") == c4, "C4_X of every region byte for byte"
        w.wait_until(lambda: all(grid.text(0, c).strip() == copied for c in range(grid.columns)), 5,
                     lambda: f"every column shows {copied} ({[grid.text(0, c) for c in range(grid.columns)]})")

    with s.step("undo"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: file_bytes(s) == pristine, 10, "the price file as it was")
