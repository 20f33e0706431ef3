"""The keyword search: F3 opens "Поиск", two words are typed, "Начать поиск" lists the
positions whose names hold either word, and "Перейти" takes the main window to the
chosen code."""

import basefiles
import steps
import window as w

WORDS = ("траншей", "котлованов")


def current_code(s):
    grid = steps.positions(s)
    rows = grid.table.getSelectedRows()
    return grid.text(rows[0], grid.column_of("Код норматива")) if len(rows) == 1 else None


def run(s):
    # The base rows whose own or common name holds a word, read from the files.
    folder = s.base_folder("G")
    records = basefiles.live_records(basefiles.table_path(folder, "ZEN/o_poz.dbf"))
    steps.open_base(s)
    with s.step("F3"):
        s.click(steps.positions(s).cell(0, 1))
        s.key("F3")
        dialog = s.window("Поиск")
    with s.step("two words"):
        for n, word in enumerate(WORDS, 1):
            steps.type_into(s, w.find(dialog, "text", f"Должно встречаться слово {n}"), word)
    with s.step("Начать поиск"):
        s.click(w.find(dialog, "push button", "Начать поиск"))
        box = steps.box(s, "Поиск закончен! Найдено позиций: ")
        steps.answer(s, box, "Ok")
    grid = w.Grid(w.find(dialog, "table", "Результаты поиска"))
    code_column, name_column = grid.column_of("Шифр"), grid.column_of("Наименование")
    w.wait_until(lambda: grid.rows > 0 and grid.text(0, code_column), 10, "the rows found")
    names = [grid.text(r, name_column).lower() for r in range(grid.rows)]
    assert all(any(word in name for word in WORDS) for name in names), names
    codes = {basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]) for r in records}
    assert grid.rows >= 2, f"one row found: {names}"
    # The second row: in view, and not the row the grid starts on.
    chosen = grid.text(1, code_column)
    assert chosen in codes, f"{chosen} is not a code of the base"
    with s.step(f"Перейти {chosen}"):
        s.click(grid.cell(1, code_column))
        s.click(w.find(dialog, "push button", "Перейти"))
        s.no_window("Поиск")
        w.wait_until(lambda: current_code(s) == chosen, 10,
                     lambda: f"the positions list on {chosen} (it shows {current_code(s)!r})")
