"""The card's page "Цены по всем районам" on a machine of demo base G: the
machine's price file, the regions it has columns for and the page opened on
the first machine of the positions list."""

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


def text(value):
    return value.decode("cp866").strip()


def machine(s, key):
    return next(r for r in basefiles.live_records(prices_path(s)) if r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] == key)


def open_machines(s):
    """Undo on, demo G opened in its machines' collection; the first machine's
    display code and stored key."""
    steps.undo_on(s)
    s.start()
    steps.accept_user(s)
    steps.choose_base(s)
    steps.choose_rayon(s)
    steps.machines_collection(s)
    positions = steps.positions(s)
    code = positions.text(0, positions.column_of("Код норматива")).strip()
    return positions, code, basefiles.resource_key_g(code)


def open_page(s, positions):
    """The page of the first machine; its grid once it has a column a region."""
    s.click(positions.cell(0, 1))
    s.click(w.find(s.main, "page tab", PAGE))
    grid = w.Grid(steps.main_grid(s, PAGE))
    w.wait_until(lambda: grid.columns == len(regions(s)), 10,
                 lambda: f"{len(regions(s))} region columns (it shows {grid.columns})")
    return grid
