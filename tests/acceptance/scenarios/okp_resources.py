"""Справочники > "Редактирование ресурсов для кодов ОКП" on demo base M with a
RESURSY0.DBF of one row planted: the item is there for kind M; the current
position's code typed into the search field is offered as a new norm (Yes),
"Добавить" adds a second row, both get a name in place; "Сохранить" (Yes)
writes RESURSY0.DBF, read back apart from the program."""

import os

import basefiles
import steps
import window as w

BASE_M = "Демонстрационная база МТСН"
ITEM = ("Справочники", "Редактирование ресурсов для кодов ОКП")
TITLE = "Редактирование ресурсов для кодов ОКП"
FIELDS = [("NORM", 30), ("TIP", 1), ("SBOR", 3), ("TABL", 3), ("POZ", 3), ("KOD_OKP", 7), ("OKP_", 10),
          ("NAIM", 100), ("ED_IZ", 40), ("KEI", 2), ("RASH", 6), ("RASH_", 12), ("ID_RES", 2)]
NAMES = ["Задвижка чугунная", "Кран шаровой"]


def rows_of(s):
    path = basefiles.table_path(s.base_folder("M"), "Resursy0.dbf")
    return [(r["NORM"].decode("cp866").strip(), r["NAIM"].decode("cp866").strip())
            for r in basefiles.live_records(path)]


def first_collection(s):
    with s.step("the first collection"):
        dialog = s.window(steps.SBORNIK_DIALOG)
        s.click(w.Grid(w.find(dialog, "tree", "Сборники")).cell(1, 0))
        next_button = w.find(dialog, "push button", "Далее")
        w.wait_until(lambda: w.enabled(next_button), 5, "Далее enabled on a collection")
        s.click(next_button)
        s.no_window(steps.SBORNIK_DIALOG)
    steps.wait_positions(s)


def name_cell(s, resources, row, name):
    """A double click opens the cell's editor over it, focused: the name typed, Enter."""
    s.click(resources.cell(row, 1), double=True)
    s.key("ctrl+a")
    s.type(name)
    s.key("Return")
    w.wait_until(lambda: resources.text(row, 1).strip() == name, 5,
                 lambda: f"{name!r} in the grid (it shows {resources.text(row, 1)!r})")


def run(s):
    basefiles.write_table(os.path.join(s.base_folder("M"), "Resursy0.dbf"), FIELDS,
                          [{"NORM": "Е3.9-9-9", "OKP_": "1234567890", "NAIM": "Кабель"}])
    s.start()
    steps.accept_user(s)
    steps.choose_base(s, BASE_M)
    steps.choose_rayon(s)
    first_collection(s)
    grid = steps.positions(s)
    code_column = grid.column_of("Код норматива")
    code = grid.text(1, code_column).strip()
    with s.step(f"the editor, {code} added"):
        s.click(grid.cell(1, code_column))
        s.menu(*ITEM)
        window = s.window(TITLE)
        norms = w.Grid(w.find(window, "table", "Норма"))
        resources = w.Grid(w.find(window, "table", "Ресурсы"))
        w.wait_until(lambda: norms.rows == 1, 5, lambda: f"one norm (it shows {norms.rows})")
        steps.type_into(s, w.find(window, "text", "Поиск"), code)
        s.key("Return")
        steps.answer_yes(s, "Поиск")
        w.wait_until(lambda: norms.rows == 2, 5, lambda: f"two norms (it shows {norms.rows})")
        w.wait_until(lambda: resources.rows == 1, 5, lambda: f"the new norm's row (it shows {resources.rows})")
        name_cell(s, resources, 0, NAMES[0])
    with s.step("a row added, saved"):
        s.click(w.find(window, "push button", "Добавить"))
        w.wait_until(lambda: resources.rows == 2, 5, lambda: f"two rows (it shows {resources.rows})")
        name_cell(s, resources, 1, NAMES[1])
        s.click(w.find(window, "push button", "Сохранить"))
        steps.answer_yes(s, "Cохранение")
        expected = [("Е3.9-9-9", "Кабель")] + [(code, n) for n in NAMES]
        w.wait_until(lambda: sorted(rows_of(s)) == sorted(expected), 10,
                     lambda: f"the rows saved (the file holds {rows_of(s)})")
        s.click(w.find(window, "push button", "Выход"))
        s.no_window(TITLE)
