"""Параметры > "Отображать информацию о количестве расценок для  ресурса" on demo
base G, in the machines' collection Х91: a double click on the "Стр." count of
Х91-0001 opens the window of the norms that use it, its tab "Строит." listing
the Е norms whose resource parts name the machine (read from ZEN/r_poz_c.dbf),
in the natural order of their codes; Enter on the first goes to that norm in
the main window with the machine's line of its resource part selected; the
option switched off empties the lists while the window stands; Esc closes it.
The base is not written."""

import re

import basefiles
import steps
import window as w

OPTION = ("Параметры", "Отображать информацию о количестве расценок для  ресурса")
WINDOW = "Использование ресурса"
MACHINE = "Х91-0001"  # the first row, shown without scrolling
EMPTY = bytes.fromhex("20111111111120111120")


def natural(text):
    return [(0, int(p)) if p.isdigit() else (1, p) for p in re.findall(r"\d+|.", text)]


def norms_of(folder, code):
    """The Е norms (type 5 on this base) whose resource parts name the resource, open or closed."""
    key = basefiles.resource_key_g(code)
    upper = key[0:1].decode("cp866").upper().encode("cp866") + key[1:]
    found = set()
    for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/r_poz_c.dbf")):
        kod = r["KOD"].ljust(60)
        for i in range(6):
            slot = kod[10 * i:10 * i + 10]
            if slot != EMPTY and slot[0:1].decode("cp866").upper().encode("cp866") + slot[1:] == upper:
                norm = r["TIP"] + r["SBOR"].ljust(3) + r["TABL"].ljust(3) + r["POZ"].ljust(3)
                found.add(basefiles.norm_code_g(norm))
    return sorted((c for c in found if c.startswith("Е")), key=natural)


def run(s):
    folder = s.base_folder("G")
    expected = norms_of(folder, MACHINE)
    assert expected, "no norm uses " + MACHINE
    s.start()
    steps.accept_user(s)
    steps.choose_base(s)
    steps.choose_rayon(s)
    steps.machines_collection(s)
    planted = basefiles.tables(folder)
    grid = steps.positions(s)

    with s.step("the counts shown"):
        s.menu(*OPTION)
        w.wait_until(lambda: "Сум." in [grid.header(c) for c in range(grid.columns)], 15, "the count columns")
        code = grid.column_of("Код норматива")
        row = next(r for r in range(grid.rows) if grid.text(r, code).strip() == MACHINE)
        count = grid.column_of("Стр.")
        w.wait_until(lambda: grid.text(row, count).strip() == str(len(expected)), 10,
                     lambda: f"{len(expected)} in Стр. of {MACHINE} ({grid.text(row, count)!r})")
    with s.step("the window from the count"):
        s.click(grid.cell(row, count), double=True)
        window = s.window(WINDOW)
        listed = w.Grid(w.find(window, "table", "Строит."))
        w.wait_until(lambda: listed.rows == len(expected), 10, "the norms listed")
        codes = [listed.text(r, 1) for r in range(listed.rows)]
        assert codes == expected, (codes, expected)
    with s.step("the jump to the first norm"):
        s.click(listed.cell(0, 1))
        s.key("Return")
        positions = steps.positions(s)
        column = positions.column_of("Код норматива")

        def current_norm():
            rows = positions.table.getSelectedRows()
            return rows and positions.text(rows[0], column).strip() == expected[0]
        w.wait_until(current_norm, 10, f"{expected[0]} the current position")
        part = w.Grid(steps.main_grid(s, "Ресурсная часть"))

        def machine_selected():
            rows = part.table.getSelectedRows()
            return rows and part.text(rows[0], 0).strip().lower() == MACHINE.lower()
        w.wait_until(machine_selected, 10, f"the line of {MACHINE} selected")
    with s.step("the option off empties the lists"):
        s.menu(*OPTION)
        w.wait_until(lambda: listed.rows == 1 and not listed.text(0, 1).strip(), 10, "the lists emptied")
    with s.step("Esc"):
        s.click(listed.cell(0, 0))
        s.key("Escape")
        s.no_window(WINDOW)
    assert basefiles.tables(folder) == planted, "the base was written"
    steps.quit_program(s)
