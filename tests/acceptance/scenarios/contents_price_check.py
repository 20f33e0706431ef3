"""Пр&оверка > "Проверка ненулевых составляющих цен единичных расценок для
выбранных районов..." from the contents tree of demo base G ("Книга (вариант 2)"):
the first node of the tree opened and selected, regions 01 and 02 ticked in
"Выбор районов", the protocol or the box of success; the tree then shows the
selected node closed again, still selected. The base is not written."""

import pyatspi

import basefiles
import steps
import window as w

ITEM = ("Проверка", "Проверка ненулевых составляющих цен единичных расценок для выбранных районов...")
DONE = "Проверка ненулевых составляющих цен единичных расценок для выбранных районов успешно закончена."
PROTOCOL = "Протокол"


def outcome(s):
    """The protocol window or the box of success, whichever shows."""
    for a in w.children(s.app):
        if not w.showing(a):
            continue
        if a.name == PROTOCOL:
            return "protocol", a
        if any(DONE in (w.text_of(label) or "") for label in w.find_all(a, "label", showing_only=True)):
            return "box", a
    return None


def run(s):
    steps.open_base(s)
    pristine = basefiles.tables(s.base_folder("G"))

    with s.step("the first node opened"):
        s.click(w.find(s.main, "page tab", "Книга (вариант 2)"))
        tree = w.find(s.main, "tree", "Оглавление")
        grid = w.Grid(tree)
        w.wait_until(lambda: grid.rows > 0, 10, "nodes in the contents tree")
        closed = grid.rows
        first = grid.text(0, 0)
        s.click(grid.cell(0, 0))
        s.key("Right")
        w.wait_until(lambda: grid.rows > closed, 10, "the first node's children shown")

    with s.step("the check over the node"):
        s.menu(*ITEM)
        chooser = s.window("Выбор районов")
        for code in ("01", "02"):
            steps.tick_region(s, chooser, code)
        s.click(w.find(chooser, "push button", "Принять"))
        s.no_window("Выбор районов")
        kind, shown = w.wait_until(lambda: outcome(s), 60, "the protocol or the box of success")
        if kind == "box":
            steps.answer(s, shown, "Ok")
        else:
            s.key("Escape")
            s.no_window(PROTOCOL)

    with s.step("the node closed again"):
        w.wait_until(lambda: grid.rows == closed, 10, lambda: f"{closed} rows in the tree, not {grid.rows}")
        assert grid.text(0, 0) == first, grid.text(0, 0)
        assert pyatspi.STATE_SELECTED in w.states(grid.cell(0, 0)), "the node is no longer selected"
        assert basefiles.tables(s.base_folder("G")) == pristine, "the base was written"
    steps.quit_program(s)
