"""On demo base G the consumption of the first resource of a norm edited through a double click
on the resource grid ("Редактирование ресурса"); the tab "Протокол редактирования ресурсов"
then shows one record "Изменен" with the code, the old and the new consumption, and the history
file holds it."""

import basefiles
import steps
import window as w

EDITOR = "Редактирование ресурса"
TAB = "Протокол редактирования ресурсов"
RASH = "7.25"


def run(s):
    folder = s.base_folder("G")
    steps.open_base(s)
    positions = steps.positions(s)
    column = positions.column_of("Код норматива")
    norm = positions.text(0, column).strip()
    with s.step(f"the norm {norm}"):
        s.click(positions.cell(0, column))
        grid = w.Grid(steps.main_grid(s, "Ресурсная часть"))
        w.wait_until(lambda: grid.rows > 1 and grid.text(0, 0).strip(), 10, "the resource part shown")
    code = grid.text(0, 0).strip()
    old = grid.text(0, 2).strip()
    assert old != RASH, old

    with s.step(f"{code} given {RASH}"):
        s.click(grid.cell(0, 0), double=True)
        editor = s.window(EDITOR)
        rash = w.labelled_by(editor, "Расход:")
        steps.type_into(s, rash, RASH)
        s.click(w.find(editor, "push button", "Принять"))
        s.no_window(EDITOR, 20)
        w.wait_until(lambda: grid.text(0, 2).strip() == RASH, 10, "the consumption shown")

    with s.step("the history tab"):
        s.click(w.find(s.main, "page tab", TAB))
        history = w.Grid(steps.main_grid(s, TAB))
        w.wait_until(lambda: history.text(0, 2).strip() == "Изменен", 10,
                     lambda: f"one record Изменен (the grid shows {history.text(0, 2)!r})")
        assert history.text(0, 0).strip() == code, history.text(0, 0)
        assert history.text(0, 1).strip() == old, (history.text(0, 1), old)
        assert history.text(0, 3).strip() == code, history.text(0, 3)
        assert history.text(0, 4).strip() == RASH, history.text(0, 4)
        assert not history.text(1, 0).strip() if history.rows > 1 else True
    records = basefiles.live_records(basefiles.table_path(folder, "ZEN/r_zamena.dbf"))
    assert [basefiles.oem(r["STATUS"]) for r in records] == ["И"], records
    steps.quit_program(s)
