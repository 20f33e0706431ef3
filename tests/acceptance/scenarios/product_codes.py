"""The product-code directory of demo M (Справочники > "Коды ОКП для МТСН-98"):
a typed code moves to its row; a code is added; an eleven-digit code is
refused with its message; a code another row holds is asked about (No keeps
the entry open, Yes adds it); a change to another row's code is asked about
too, in the entry captioned "Изменение кода ОКП", and a changed name is stored;
deleting asks with three buttons, and only Yes deletes. okp0000.dbf holds
what the grid shows after each. Each write is one undo step named by what it
did ("Добавление кода ОКП", "Изменение кода ОКП", "Удаление кода ОКП"); once
the last step is redone, or the undo mode is switched off, "Вернуть" is off
and names no step."""

import pyatspi

import basefiles
import steps
import window as w

BASE_M = "Демонстрационная база МТСН"
DIRECTORY = "Коды ОКП"
ENTRY = "Добавление кода ОКП"
CHANGE = "Изменение кода ОКП"
RENAMED = "Компрессоры винтовые маслозаполненные"
TOO_LONG = "Код ОКП должен содержать не более 10 цифр!"
SEARCHES = [("О361101", "О3611010001"), ("о3611000003", "О3611000003"), ("О123", "О3611000001")]
NEW = ("3611020001", "Компрессоры винтовые")
TWIN = ("3611000001", "Насосы центробежные второй поставщик")


def rows_of(s):
    """(code, name) of every live row of okp0000.dbf, in file order."""
    path = basefiles.table_path(s.base_folder("M"), "okp0000.dbf")
    return [(basefiles.unpack(r["KOD_OKP"]).strip(), r["NAIM"].decode("cp866").strip())
            for r in basefiles.live_records(path)]


def file_bytes(s):
    with open(basefiles.table_path(s.base_folder("M"), "okp0000.dbf"), "rb") as f:
        return f.read()


def shown(table):
    return [table.text(r, 0).strip() for r in range(table.rows)]


def current(table):
    """The code of the grid's selected row."""
    for r in range(table.rows):
        if pyatspi.STATE_SELECTED in w.states(table.cell(r, 0)):
            return table.text(r, 0).strip()
    return None


def gone(s, the_box):
    return all(a != the_box or not w.showing(a) for a in w.children(s.app))


def first_collection(s):
    with s.step("the first collection"):
        dialog = s.window(steps.SBORNIK_DIALOG)
        g = w.Grid(w.find(dialog, "tree", "Сборники"))
        s.click(g.cell(1, 0))
        next_button = w.find(dialog, "push button", "Далее")
        w.wait_until(lambda: w.enabled(next_button), 5, "Далее enabled on a collection")
        s.click(next_button)
        s.no_window(steps.SBORNIK_DIALOG)
    steps.wait_positions(s)


def run(s):
    steps.undo_on(s)
    s.start()
    steps.accept_user(s)
    steps.choose_base(s, BASE_M)
    steps.choose_rayon(s)
    first_collection(s)
    before = rows_of(s)
    assert len(before) > 3, before

    with s.step("the directory"):
        s.menu("Справочники", "Коды ОКП для МТСН-98")
        dialog = s.window(DIRECTORY)
        table = w.Grid(w.find(dialog, "table", DIRECTORY))
        assert shown(table) == sorted("О" + code for code, _ in before), shown(table)
        find_edit = w.find(dialog, "text", "Поиск")

    for typed, row in SEARCHES:
        with s.step(f"search {typed}"):
            steps.type_into(s, find_edit, typed)
            w.wait_until(lambda: current(table) == row, 5, lambda: f"{row} current (it is {current(table)})")

    with s.step(f"add {NEW[0]}"):
        s.click(w.find(dialog, "push button", "Ins - Добавить"))
        entry = s.window(ENTRY)
        steps.type_into(s, w.find(entry, "text", "Код ОКП"), "О" + NEW[0])
        steps.type_into(s, w.find(entry, "text", "Наименование"), NEW[1])
        s.click(w.find(entry, "push button", "Принять"))
        s.no_window(ENTRY)
        w.wait_until(lambda: rows_of(s) == before + [NEW], 10, lambda: f"the code added (the file holds {rows_of(s)})")
        w.wait_until(lambda: current(table) == "О" + NEW[0], 5, lambda: f"the new row current ({current(table)})")
        assert table.rows == len(before) + 1, shown(table)
        steps.undo_step(s, ENTRY)

    with s.step("eleven digits refused, a held code asked about"):
        s.key("Insert")
        entry = s.window(ENTRY)
        code_edit = w.find(entry, "text", "Код ОКП")
        steps.type_into(s, code_edit, TWIN[0] + "1")
        steps.type_into(s, w.find(entry, "text", "Наименование"), TWIN[1])
        unchanged = file_bytes(s)
        s.click(w.find(entry, "push button", "Принять"))
        steps.answer(s, steps.box(s, caption=ENTRY, text=TOO_LONG), "Ok")
        steps.type_into(s, code_edit, TWIN[0])
        for which in ("No", "Yes"):
            s.click(w.find(entry, "push button", "Принять"))
            steps.answer(s, steps.box(s, caption=ENTRY, text="уже существует! Добавить его в справочник?"), which)
            if which == "No":
                steps.settle()
                assert w.showing(entry), "No closed the entry"
                assert file_bytes(s) == unchanged, "okp0000.dbf changed before Yes"
        s.no_window(ENTRY)
        w.wait_until(lambda: rows_of(s) == before + [NEW, TWIN], 10,
                     lambda: f"the second {TWIN[0]} added (the file holds {rows_of(s)})")

    with s.step("a change to a held code asked about"):
        steps.type_into(s, find_edit, "О" + NEW[0])
        w.wait_until(lambda: current(table) == "О" + NEW[0], 5, "the new row current")
        s.click(w.find(dialog, "push button", "Изменить"))
        entry = s.window(CHANGE)
        code_edit = w.find(entry, "text", "Код ОКП")
        assert w.text_of(code_edit).strip() == "О" + NEW[0], w.text_of(code_edit)
        unchanged = file_bytes(s)
        steps.type_into(s, code_edit, before[1][0])
        s.click(w.find(entry, "push button", "Принять"))
        steps.answer(s, steps.box(s, caption=CHANGE, text="уже существует!"), "Cancel")
        s.click(w.find(entry, "push button", "Отменить"))
        s.no_window(CHANGE)
        assert file_bytes(s) == unchanged, "okp0000.dbf changed"

    with s.step("a name changed"):
        s.click(w.find(dialog, "push button", "Изменить"))
        entry = s.window(CHANGE)
        steps.type_into(s, w.find(entry, "text", "Наименование"), RENAMED)
        s.click(w.find(entry, "push button", "Принять"))
        s.no_window(CHANGE)
        w.wait_until(lambda: (NEW[0], RENAMED) in rows_of(s), 10,
                     lambda: f"the new name stored (the file holds {rows_of(s)})")
        steps.undo_step(s, CHANGE)

    with s.step("delete: No, Cancel, Yes"):
        unchanged = file_bytes(s)
        w.wait_until(lambda: current(table) == "О" + NEW[0], 5, lambda: f"the new row current ({current(table)})")
        for which in ("No", "Cancel", "Yes"):
            if which == "Yes":
                s.click(table.cell(shown(table).index("О" + NEW[0]), 0))
                s.key("Delete")
            else:
                s.click(w.find(dialog, "push button", "Del - Удалить"))
            steps.answer(s, steps.box(s, caption=DIRECTORY, text=f"Удалить код ОКП: О{NEW[0]} ?"), which)
            if which != "Yes":
                assert file_bytes(s) == unchanged, f"{which} deleted"
        w.wait_until(lambda: rows_of(s) == before + [TWIN], 10, lambda: f"the code deleted (the file holds {rows_of(s)})")
        w.wait_until(lambda: table.rows == len(before) + 1, 5, lambda: f"the grid shows {shown(table)}")
        assert shown(table) == sorted("О" + code for code, _ in before + [TWIN]), shown(table)
        steps.undo_step(s, "Удаление кода ОКП")

    with s.step("Закрыть"):
        s.key("Escape")
        s.no_window(DIRECTORY)

    with s.step("the deletion undone and redone"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: rows_of(s) == before + [(NEW[0], RENAMED), TWIN], 10,
                     lambda: f"the code back (the file holds {rows_of(s)})")
        steps.undo_step(s, CHANGE)
        redo = steps.redo_item(s)
        assert redo.name == "Вернуть: Удаление кода ОКП", redo.name
        s.menu("Правка", lambda c: c.startswith("Вернуть"))
        w.wait_until(lambda: rows_of(s) == before + [TWIN], 10, lambda: f"deleted again (the file holds {rows_of(s)})")
        w.wait_until(lambda: not w.enabled(steps.redo_item(s)), 5, "Вернуть off")
        assert steps.redo_item(s).name == "Вернуть", steps.redo_item(s).name

    with s.step("undone, then the undo mode switched off"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: steps.redo_item(s).name == "Вернуть: Удаление кода ОКП", 10, "the step to redo named")
        s.menu("Параметры", "Использовать режим Отменить/Вернуть")
        w.wait_until(lambda: not w.enabled(steps.redo_item(s)), 5, "Вернуть off")
        assert steps.redo_item(s).name == "Вернуть", f"nothing to redo, yet it reads {steps.redo_item(s).name!r}"
        undo = s.menu_item("Правка", steps.UNDO_ITEM)
        assert undo.name == "Отменить" and not w.enabled(undo), (undo.name, w.enabled(undo))
