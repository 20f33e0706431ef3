"""Пр&оверка > "Проверка наличия ресурсов в ресурсной части расценок и в базе"
on demo base G whose resource С103-0015 has lost its first row (its ROST made
"Я" in the file before the start): the grid lists every norm whose resource
part names it, as a scan of r_poz_c.dbf finds them; a double click on the
norm cell of a row goes to the norm and selects the resource's line in its resource
part; "Вывести  протокол в виде сетки..." shows the grid again. The grid is
captioned by the check, and each row gives the reason of its protocol line.
The base is not written."""

import basefiles
import steps
import window as w

ITEM = ("Проверка", "Проверка наличия ресурсов в ресурсной части расценок и в базе")
AGAIN = ("Проверка", "Вывести  протокол в виде сетки...")
RESULTS = "Протокол проверки наличия ресурсов в ресурсной части расценки и в базе"
TABLE = "Результаты поиска"
CODE = "С103-0015"




def listed(s):
    results = s.window(RESULTS)
    grid = w.Grid(w.find(results, "table", TABLE))
    w.wait_until(lambda: grid.rows > 0, 10, "rows in the grid")
    norms = grid.column_of("Код нормы")
    resources = grid.column_of("Код ресурса")
    return grid, norms, resources


def run(s):
    folder = s.base_folder("G")
    expected = basefiles.norms_holding(folder, CODE)
    assert len(expected) > 5, sorted(expected)
    positions_file = basefiles.table_path(folder, "ZEN/o_poz.dbf")
    key = basefiles.resource_key_g(CODE)
    first_row = "А".encode("cp866")
    basefiles.set_fields(positions_file,
                         lambda r: r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] == key and r["ROST"] == first_row,
                         {"ROST": "Я"})
    steps.open_base(s)
    planted = basefiles.tables(folder)

    with s.step("the check"):
        s.menu(*ITEM)
        grid, norms, resources = listed(s)
        found = {t.strip() for t in grid.column_texts(norms)} - {""}
        assert found == expected, (f"listed without {CODE}: {sorted(found - expected)[:8]}, "
                                   f"not listed: {sorted(expected - found)[:8]}")
        codes = {t.strip().upper() for t in grid.column_texts(resources)} - {""}
        assert codes == {CODE}, codes
        reasons = grid.column_of("Причина")
        for row in range(grid.rows):
            said = f"Ресурса {grid.text(row, resources).strip()} расценки: {grid.text(row, norms).strip()} нет в НБ"
            assert grid.text(row, reasons).strip() == said, (row, grid.text(row, reasons), said)
        norm = grid.text(0, norms).strip()
        resource = grid.text(0, resources).strip()

    with s.step("the norm cell, a double click"):
        s.click(grid.cell(0, norms), double=True)
        steps.went_to_norm(s, RESULTS, norm, resource)

    with s.step("the grid shown again"):
        s.menu(*AGAIN)
        grid, norms, _ = listed(s)
        assert {t.strip() for t in grid.column_texts(norms)} - {""} == expected
        s.key("Escape")
        s.no_window(RESULTS)

    with s.step("the norm cell of another row, Enter"):
        s.menu(*AGAIN)
        grid, norms, resources = listed(s)
        row = next(i for i in range(grid.rows) if grid.text(i, norms).strip() not in ("", norm))
        other, resource = grid.text(row, norms).strip(), grid.text(row, resources).strip()
        s.click(grid.cell(row, norms))
        s.key("Return")
        steps.went_to_norm(s, RESULTS, other, resource)
        assert basefiles.tables(folder) == planted, "the base was written"
    steps.quit_program(s)

