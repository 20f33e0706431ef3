"""The first start on a fresh program folder: the identity dialog, then the
opening wizard accepted with Enter at each step, and the demo base on the
screen with rows in every grid."""

import steps
import window as w


def run(s):
    s.start()
    steps.accept_user(s, "Петров Пётр", "petrov@example.org")
    ini = s.ini()
    assert ini.get("UserParameter", "UserName") == "Петров Пётр", ini.sections.get("userparameter")
    assert ini.get("UserParameter", "Email") == "petrov@example.org"

    with s.step("base chooser: Enter"):
        dialog = s.window(steps.BASE_DIALOG)
        grid = w.Grid(w.find(dialog, "table", "Нормативные базы"))
        names = grid.column_texts(0)
        assert len(names) == 3, names
        selected = grid.table.getSelectedRows()
        assert len(selected) == 1, f"no base selected: {selected}"
        base = names[selected[0]]
        s.key("Return")
    with s.step("region chooser: Enter"):
        dialog = s.window(steps.RAYON_DIALOG)
        assert w.Grid(w.find(dialog, "table", "Районы")).rows > 0
        s.key("Return")
    with s.step("collection chooser: Enter"):
        dialog = s.window(steps.SBORNIK_DIALOG)
        w.find(dialog, "tree", "Сборники")
        s.key("Return")
        try:
            s.no_window(steps.SBORNIK_DIALOG, 5)
        except AssertionError:
            raise AssertionError("Enter did not accept the collection step: Далее is " +
                                 ("enabled" if w.enabled(w.find(dialog, "push button", "Далее")) else "disabled"))

    with s.step("the base on the screen"):
        assert f'"{base}"' in s.main.name, s.main.name
        steps.wait_positions(s)
        grids = {name: w.Grid(steps.main_grid(s, name)) for name in ("Позиции сборника", "Ресурсная часть")}
        for name, grid in grids.items():
            w.wait_until(lambda: grid.rows > 0 and grid.text(0, 0).strip(), 10, f"a filled row in {name}")
        memo = w.find(s.main, "text", "Наименование", showing_only=False)
        assert w.text_of(memo).strip(), "no name of the current position"
