"""The main attributes and the menus of the adjustment window on demo G: the
first adjustment of "Редактор базовых поправок" opened with Ctrl+E; on
"Основные (Alt + 1)" a name of two lines typed into "Наименование" (Enter
breaks the line) in the mode "Добавить", "Сохранить"; on "Ресурсы (Alt + 2)"
the grid's menu "Вставить ресурс" opens the resource line editor (Esc); "Закрыть", Ctrl+S: NAIM_W of
Popravki\\Obp.dbf holds both lines with CR LF, ACTION "0". Ctrl+D in the list
asks "Удалить запись?", and No keeps the row; Esc closes the editor."""

import basefiles
import steps
import window as w
from base_adjustments import EDITOR, open_editor, path, text

FIRST, SECOND = "Добавка к имени", "вторая строка"


def visible(window, role, name):
    found = [a for a in w.find_all(window, role) if a.name == name and w.showing(a)]
    assert found, f"no {role} {name!r} shown"
    return found[0]


def run(s):
    steps.open_base(s)
    positions = steps.positions(s)
    with s.step("the editor, its first adjustment"):
        editor = open_editor(s, positions)
        grid = w.Grid(w.find(editor, "table", "Поправки"))
        rows = grid.rows
        code = grid.text(0, 0).strip()
        s.click(grid.cell(0, 1))
        s.key("ctrl+e")
        dock = s.window(f"Поправка : {code}")

    with s.step("a name of two lines, added"):
        s.key("alt+1")
        memo = visible(dock, "text", "Наименование")
        s.click(memo)
        s.key("ctrl+a", "Delete")
        s.type(FIRST)
        s.key("Return")
        s.type(SECOND)
        w.wait_until(lambda: w.text_of(memo) == f"{FIRST}\n{SECOND}", 5,
                     lambda: f"two lines typed ({w.text_of(memo)!r})")
        mode = visible(dock, "check box", "Добавить")  # a mode button holds its state
        s.click(mode)
        w.wait_until(lambda: w.checked(mode), 5, "Добавить pressed")
        s.click(visible(dock, "push button", "Сохранить"))

    with s.step("Вставить ресурс from the resources' menu"):
        s.key("alt+2")
        resources = w.Grid(visible(dock, "table", "Ресурсы"))
        cell = resources.cell(0, 0)
        s.click(cell)
        with s.popup():
            s.click(cell, button=3)
        # "Добавить строку", "Удалить строку", then past the separator "Вставить ресурс".
        s.key("Down", "Down", "Down", "Return")
        s.window("Добавление ресурса")
        s.key("Escape")
        s.no_window("Добавление ресурса")
        s.click(visible(dock, "push button", "Закрыть"))
        s.no_window(f"Поправка : {code}")

    with s.step("Ctrl+S"):
        s.key("ctrl+s")

        def stored():
            row = next(r for r in basefiles.live_records(path(s, "Obp.dbf")) if text(r["KOD"]) == code)
            return row["NAIM_W"].decode("cp1251").rstrip(), row["ACTION"].strip()
        w.wait_until(lambda: stored() == (f"{FIRST}\r\n{SECOND}", b"0"), 10,
                     lambda: f"the name with CR LF, mode 0, in Popravki\\Obp.dbf ({stored()!r})")

    with s.step("Ctrl+D, No"):
        s.click(grid.cell(0, 1))
        s.key("ctrl+d")
        steps.answer(s, steps.box(s, "Удалить запись?"), "No")
        assert grid.rows == rows, (grid.rows, rows)
        s.key("Escape")
        s.no_window(EDITOR)
    steps.quit_program(s)
