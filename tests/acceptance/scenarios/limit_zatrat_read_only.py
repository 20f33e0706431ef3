"""The limited other expenses of an enlarged norm of demo G, whose nb.ini says
BaseTL=0: the values cannot be typed. A digit typed into a value cell leaves
the cursor on its row (it does not jump to a row whose value begins with that
digit), the dialog says that the table is read-only, and Limit.dbf stays as it
was."""

import pyatspi

import basefiles
import steps
import window as w

DIALOG = "Прочие затраты, учитываемые нормативом НЦС"
READ_ONLY = "Таблица только для чтения"


def limit_bytes(s):
    with open(basefiles.table_path(s.base_folder("G"), "UKRUP/Limit.dbf"), "rb") as f:
        return f.read()


def current_row(table, column):
    for r in range(table.rows):
        if pyatspi.STATE_SELECTED in w.states(table.cell(r, column)):
            return r
    return None


def said(dialog):
    return [a for a in w.find_all(dialog, "label", showing_only=True) if READ_ONLY in (a.name or "")]


def run(s):
    steps.open_base(s, collection="У01")
    grid = steps.positions(s)
    code_column = grid.column_of("Код норматива")
    before = limit_bytes(s)

    with s.step("Прочие затраты"):
        s.click(grid.cell(0, code_column))
        s.key("Return")
        editor = s.window("Редактирование норматива")
        s.click(w.find(editor, "push button", "Прочие затраты"))
        dialog = s.window(DIALOG)
        table = w.Grid(w.find(dialog, "table", "Прочие затраты"))
        w.wait_until(lambda: table.rows > 2, 5, lambda: f"rows in the grid (it shows {table.rows})")
        assert not said(dialog), "read-only said before anything was typed"

    for heading in ("Базисные|Значение ", "Текущие|Значение "):
        with s.step(f"a digit typed into {heading.strip()}"):
            column = table.column_of(heading)
            # A digit another row's value begins with: the row the grid's search would jump to.
            others = [(r, table.text(r, column).strip()) for r in range(1, table.rows)]
            digit = next((v[0] for _, v in others if v[:1].isdigit()), "1")
            s.click(table.cell(0, column))
            w.wait_until(lambda: current_row(table, column) == 0, 5, "the first row current")
            s.type(digit)
            w.wait_until(lambda: said(dialog), 5, "the dialog says the table is read-only")
            steps.settle()
            assert current_row(table, column) == 0, \
                f"typing {digit!r} moved the cursor to row {current_row(table, column)}"
            assert limit_bytes(s) == before, "Limit.dbf changed"

    with s.step("Закрыть"):
        s.click(w.find(dialog, "push button", "Закрыть"))
        s.no_window(DIALOG)
        assert limit_bytes(s) == before, "Limit.dbf changed"
