"""Справочники > "Цены по местным материалам" on demo base ЕРЕР-84 (kind "4")
in its first region and zone: the editor lists every ABC row of the zone's
price file; a price typed over a code's "Сметная цена" cell and Enter store
its coefficient (the price over the region's base price in z_poz_a.dbf,
rounded half away from zero to two decimals, read here from the files)."""

import math

import basefiles
import steps
import window as w

DEMO_4 = "Демонстрационная база ЕРЕР-84"
ITEM = ("Справочники", "Цены по местным материалам")
PRICE = "250"


def zone_rows(folder, zone_file, rayon):
    """Code digits -> (coefficient, base price), read from the files."""
    bases = {}
    for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/z_poz_a.dbf")):
        bases[r["SBOR"]] = basefiles.unpack(r["C5_R" + rayon]).strip()
    out = {}
    for r in basefiles.live_records(zone_file):
        out[basefiles.unpack(r["SBOR"]).strip()] = (basefiles.unpack(r["INDEX_1"]).strip(), bases.get(r["SBOR"], ""))
    return out


def zone_files(folder):
    return {f: b for f, b in basefiles.tables(folder).items() if "/ZON/" in f.replace("\\", "/").upper()}


def run(s):
    folder = s.base_folder("4")
    s.start()
    steps.accept_user(s)
    steps.choose_base(s, DEMO_4)
    steps.choose_rayon(s)
    with s.step("zone chooser"):
        dialog = s.window("Выбор зоны")
        w.find(dialog, "table")
        s.key("Return")
    with s.step("the first collection"):
        dialog = s.window(steps.SBORNIK_DIALOG)
        tree = w.Grid(w.find(dialog, "tree", "Сборники"))
        row = next(r for r in range(tree.rows) if ":" in tree.text(r, 0))
        s.click(tree.cell(row, 0))
        next_button = w.find(dialog, "push button", "Далее")
        w.wait_until(lambda: w.enabled(next_button), 5, "Далее enabled on a collection")
        s.click(next_button)
        s.no_window(steps.SBORNIK_DIALOG)
    steps.wait_positions(s)
    with s.step("the zone editor"):
        s.menu(*ITEM)
        window = s.window(lambda name: name.startswith("Редактор АВС. Район: "))
        grid = w.Grid(w.find(window, "table", "Цены по местным материалам"))
        w.wait_until(lambda: grid.rows > 0, 10, "the zone's rows")
        codes = [grid.text(r, 0).strip() for r in range(grid.rows)]
        price_column = grid.column_of("Сметная цена")
        # A row whose estimate price is not empty has a base price in the region.
        row = next(r for r in range(grid.rows) if grid.text(r, price_column).strip())
        digits = codes[row][1:]
        before = zone_files(folder)
    with s.step(f"{PRICE} typed for А{digits}"):
        cell = grid.cell(row, grid.column_of("Сметная цена"))
        s.click(cell)
        s.click(cell, double=True)
        editor = w.find(window, "text", "Сметная цена")
        s.key("ctrl+a")
        s.type(PRICE, shows=lambda typed: w.text_of(editor) == typed)
        s.key("Return")
        # The zone file written is the current zone's; its name gives the region.
        changed = w.wait_until(lambda: [f for f, b in zone_files(folder).items() if before.get(f) != b], 10,
                               "the zone's price file written")
        assert len(changed) == 1, changed
        stem = changed[0].replace("\\", "/").rsplit("/", 1)[1][:-4]
        rows = zone_rows(folder, changed[0], stem.split("-")[0])
        base = float(rows[digits][1])
        expected = math.floor(float(PRICE) / base * 100 + 0.5) / 100
        assert abs(float(rows[digits][0]) - expected) < 1e-9, (rows[digits], expected)
        assert sorted("А" + d for d in rows) == sorted(codes), "the editor lists the zone's rows"
