"""Справочники > Определители... on demo G: "Добавить" gives the next free
letter and takes the typed name at Enter; "Отменить", answered Yes, puts the
determinants back as they were when the editor opened; a determinant added
again and "Принять" stay, and "Выход" drops the restore copy."""

import os

import basefiles
import steps
import window as w

EDITOR = "Редактор определителей"
WARNING = "ПРЕДУПРЕЖДЕНИЕ"


def opred_path(s):
    return basefiles.table_path(os.path.join(s.root, "NB"), "DOP/Opred.dbf")


def determinants(s):
    return [(r["OPR"], r["NAIM"].decode("cp866").strip()) for r in basefiles.live_records(opred_path(s))]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def answer_yes(s):
    """The question's default is No: Yes is clicked."""
    box = s.window(WARNING)
    buttons = [b for b in w.find_all(box, "push button") if b.name.replace("&", "") in ("Yes", "Да")]
    assert len(buttons) == 1, [b.name for b in w.find_all(box, "push button")]
    s.click(buttons[0])
    s.no_window(WARNING)


def add(s, editor, name, count):
    s.click(w.find(editor, "push button", "Добавить"))
    w.find(editor, "text", "Название определителя")
    s.type(name)
    s.key("Return")
    w.wait_until(lambda: len(determinants(s)) == count + 1 and determinants(s)[-1][1] == name, 10,
                 lambda: f"{name!r} stored (the table holds {determinants(s)})")
    assert determinants(s)[-1][0] == bytes([0x81 + count]), determinants(s)[-1]


def run(s):
    steps.open_base(s)
    before = determinants(s)
    count = len(before)

    with s.step("Определители..."):
        s.menu("Справочники", "Определители...")
        editor = s.window(EDITOR)
        grid = w.Grid(w.find(editor, "table", "Определители"))
        w.wait_until(lambda: grid.rows == count, 5, lambda: f"{count} rows (the grid shows {grid.rows})")
        opened = read(opred_path(s))

    with s.step("a determinant added and named"):
        add(s, editor, "Кровельные работы", count)
        w.wait_until(lambda: grid.rows == count + 1, 5, "the new row shown")

    with s.step("Отменить takes it back"):
        s.click(w.find(editor, "push button", "Отменить"))
        answer_yes(s)
        w.wait_until(lambda: read(opred_path(s)) == opened, 10, "the table as it was when the editor opened")
        w.wait_until(lambda: grid.rows == count, 5, "the row gone from the grid")

    with s.step("added again and accepted"):
        add(s, editor, "Кровля", count)
        s.click(w.find(editor, "push button", "Принять"))
        answer_yes(s)
        s.click(w.find(editor, "push button", "Выход"))
        s.no_window(EDITOR)
        assert determinants(s) == before + [(bytes([0x81 + count]), "Кровля")], determinants(s)
        folder = os.path.dirname(opred_path(s))
        assert not [n for n in os.listdir(folder) if n.lower() == "opred.~db"], "the restore copy is left"
