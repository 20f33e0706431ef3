"""The window of a contents node's positions, opened with F3 from the
extended collection chooser of demo base G on the table node of "Е01-01-001",
undo switched on. Ctrl+Del unbinds the current position: DED of every row of
it in o_poz.dbf is blank and the list is one row shorter; F10 on the next one
opens the contents chooser, where the table node of "Е01-01-002" is taken
with Enter in its code box: DED of every row of that position becomes that
node's identifier, and it leaves the list. Only DED of o_poz.dbf changes.
"Закрыть" ends the window."""

import basefiles
import steps
import window as w

EXTENDED = ("Параметры", "Расширенный режим показа сборников")
WINDOW = "Просмотр нормативов позиции оглавления"
CONTENTS_CHOOSER = "Оглавление"


def run(s):
    folder = s.base_folder("G")
    steps.open_base(s)
    with s.step("the extended chooser"):
        s.menu(*EXTENDED)
        s.menu("Файл", "Открыть сборник...")
        chooser = s.window(steps.EXTENDED_SBORNIK_DIALOG)
        tree = w.find(chooser, "tree", "Сборники")
        g = w.Grid(tree)

        def expand(predicate, what):
            rows = [r for r in range(g.rows) if predicate(g.text(r, 0))]
            assert rows, f"no {what}: {g.column_texts(0, 60)}"
            before = g.rows
            s.click(g.cell(rows[0], 0))
            s.key("Right")
            w.wait_until(lambda: g.rows > before, 10, f"the children of {what}")
            return rows[0]

        expand(lambda t: t.startswith("Строительные"), "the category")
        expand(lambda t: t.startswith("Земляные работы"), "Е01")
        expand(lambda t: t.startswith("Раздел 1."), "the first section")
        row = [r for r in range(g.rows) if g.text(r, 0).startswith("Таблица 01-01-001")][0]
        s.click(g.cell(row, 0))
    before = basefiles.tables(folder)
    with s.step("F3"):
        s.key("F3")
        window = s.window(WINDOW)
        grid = w.Grid(w.find(window, "table", "Нормативы"))
        w.wait_until(lambda: grid.rows > 2, 10, "the node's positions")
        count = grid.rows
        first = grid.text(0, 0)
        second = grid.text(1, 0)
        s.log(f"{count} positions, {first}, {second}")
    with s.step("Ctrl+Del"):
        s.click(grid.cell(0, 1))
        s.key("ctrl+Delete")
        w.wait_until(lambda: grid.rows == count - 1, 10, "the list one row shorter")
        assert grid.text(0, 0) == second, grid.text(0, 0)
    first_rows = positions_of(folder, first)
    assert first_rows and all(not r["DED"].strip(b" ") for r in first_rows), "DED of the first left"

    with s.step("F10"):
        s.click(grid.cell(0, 1))
        s.key("F10")
        contents = s.window(CONTENTS_CHOOSER)
        g = w.Grid(w.find(contents, "tree", "Сборники"))
        open_rows(s, g, ["Строительные", "Земляные работы", "Раздел 1."])
        row = [r for r in range(g.rows) if g.text(r, 0).startswith("Таблица 01-01-002")][0]
        s.click(g.cell(row, 0))
        # The table is taken with Enter in the code box (the button stays off in this mode).
        w.find(contents, "push button", "Применить оглавление к тек. позиции НБ")
        s.click(w.find(contents, "text", "Шифр (F2):"))
        s.key("Return")
        s.no_window(CONTENTS_CHOOSER)
        w.wait_until(lambda: grid.rows == count - 2, 10, "the bound position gone from the list")
    target = [r["ID"].rstrip(b" ") for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/n_tabl.dbf"))
              if r["VID"].strip() == b"T" and r["TABL_KOD_W"].strip() == b"01-01-002"]
    assert len(target) >= 1, target
    second_rows = positions_of(folder, second)
    assert second_rows and all(r["DED"].rstrip(b" ") == target[0] for r in second_rows), \
        [r["DED"] for r in second_rows]
    after = basefiles.tables(folder)
    changed = [name for name in before if before[name] != after.get(name)]
    assert changed == [basefiles.table_path(folder, "ZEN/o_poz.dbf")], changed

    s.click(w.find(window, "push button", "Закрыть"))
    s.no_window(WINDOW)
    s.key("Escape")
    steps.quit_program(s)


def positions_of(folder, code):
    """The rows of o_poz.dbf of a norm of kind "G" by its printable code."""
    return [r for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/o_poz.dbf"))
            if basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]) == code]


def open_rows(s, g, prefixes):
    """Opens, one after the other, the first node whose caption begins with each prefix."""
    for prefix in prefixes:
        rows = [r for r in range(g.rows) if g.text(r, 0).startswith(prefix)]
        assert rows, f"no {prefix!r}: {g.column_texts(0, 60)}"
        before = g.rows
        s.click(g.cell(rows[0], 0))
        s.key("Right")
        w.wait_until(lambda: g.rows > before, 10, f"the children of {prefix!r}")
