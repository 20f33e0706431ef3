"""Пр&оверка > "Проверка наличия цены С1 у ресурсов используемых в расценках..." > "Для текущего района..." on
demo base G whose material С101-0001 has the estimate price 0 in every region
(set in the file before the start), "Проверять только текущий сборник"
cleared: the grid lists every rate whose resource part names the material
as a closed resource, as a scan of r_poz_c.dbf finds them; a double click on
the norm cell goes to the rate and selects the material's line. The options
come back ticked as left. The base is not written."""

import basefiles
import steps
import window as w

ITEM = ("Проверка", "Проверка наличия цены С1 у ресурсов используемых в расценках...", "Для текущего района...")
OPTIONS = "Проверка наличия цены С1 у ресурсов"
TEK = "Проверять только текущий сборник"
RESULTS = "Протокол проверки наличия цены С1 у ресурсов"
TABLE = "Результаты поиска"
CODE = "С101-0001"
RATE_LETTERS = set("ЕЦУРЭ*КБТ")


def closed_holders(folder, code):
    """The rates whose resource part names the resource closed (upper-case letter)."""
    key = basefiles.resource_key_g(code)
    found = set()
    for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/r_poz_c.dbf")):
        slots = [r["KOD"][i:i + 10] for i in range(0, len(r["KOD"]), 10)]
        if key in slots:
            norm = basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"])
            if norm[0] in RATE_LETTERS:
                found.add(norm)
    return found


def run(s):
    folder = s.base_folder("G")
    expected = closed_holders(folder, CODE)
    assert len(expected) > 5, sorted(expected)
    basefiles.zero_estimate_price(folder, CODE)
    steps.open_base(s)
    planted = basefiles.tables(folder)

    with s.step("the options, the whole base"):
        s.menu(*ITEM)
        options = s.window(OPTIONS)
        tek = w.find(options, "check box", TEK)
        assert w.checked(tek), "the current collection alone by default"
        s.click(tek)
        w.wait_until(lambda: not w.checked(tek), 5, "the current collection cleared")
        s.click(w.find(options, "push button", "Принять"))
        s.no_window(OPTIONS)

    with s.step("the grid of the rates"):
        results = s.window(RESULTS)
        grid = w.Grid(w.find(results, "table", TABLE))
        w.wait_until(lambda: grid.rows > 0, 30, "rows in the grid")
        norms = grid.column_of("Код нормы")
        resources = grid.column_of("Код ресурса")
        rows = [(grid.text(i, resources).strip(), grid.text(i, norms).strip()) for i in range(grid.rows)]
        found = {norm for resource, norm in rows if resource == CODE}
        assert found == expected, (f"listed without {CODE}: {sorted(found - expected)[:8]}, "
                                   f"not listed: {sorted(expected - found)[:8]}")
        row = next(i for i, (resource, _) in enumerate(rows) if resource == CODE)
        norm = rows[row][1]

    with s.step("the norm cell, a double click"):
        s.click(grid.cell(row, norms), double=True)
        steps.went_to_norm(s, RESULTS, norm, CODE)

    with s.step("the options come back"):
        s.menu(*ITEM)
        options = s.window(OPTIONS)
        assert not w.checked(w.find(options, "check box", TEK)), "the cleared box came back ticked"
        s.click(w.find(options, "push button", "Отменить"))
        s.no_window(OPTIONS)
    assert basefiles.tables(folder) == planted, "the base was written"
    steps.quit_program(s)
