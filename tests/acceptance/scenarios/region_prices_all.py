"""The card's page "Цены по всем районам" on a machine of demo G: C1 of the
first region copied with the page's popup "Копировать С1", then "Вставить С1
для всех районов" stores that price in the C3_X field of every region of
ZEN\\z_poz_x.dbf and leaves every C4_X field byte for byte; Правка > Отменить
brings every byte of the file back (undo is switched on in the settings
file)."""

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
    rows = basefiles.live_records(basefiles.table_path(s.base_folder("G"), "rayon.dbf"))
    return [r for r in rows if r["RAYON"].strip()]


def text(value):
    return value.decode("cp866").strip()


def machine(s, key):
    return next(r for r in basefiles.live_records(prices_path(s)) if r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] == key)


def prices(s, key, prefix):
    """The region's price of the machine, by region code, as stored."""
    row = machine(s, key)
    return {text(r["RAYON"]): row[prefix + text(r["RAYON_X"])] for r in regions(s)}


def popup_item(s, grid, column, downs):
    """The popup menu of a cell, its item taken by the keys: the menu is not on
    the accessibility bus."""
    s.click(grid.cell(0, column))
    s.click(grid.cell(0, column), button=3)
    steps.settle()
    for _ in range(downs):
        s.key("Down")
        steps.settle(0.2)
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

    with s.step(f"{PAGE} of {code}"):
        s.click(positions.cell(0, 1))
        s.click(w.find(s.main, "page tab", PAGE))
        grid = w.Grid(steps.main_grid(s, PAGE))
        w.wait_until(lambda: grid.columns == len(regions(s)) and grid.text(0, 0).strip(), 10,
                     lambda: f"{len(regions(s))} region columns with prices (it shows {grid.columns})")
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
