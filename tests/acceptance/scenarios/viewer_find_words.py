"""The word search over a viewed base: F3 in the viewer opens "Поиск", a word typed with
blanks around it lists, on "Начать поиск", the viewed positions whose names hold it in the
page "Протокол поиска", and a double click on a row selects it in the viewer's contents."""

import basefiles
import steps
import window as w

VIEWER = "Просмотр нормативной базы №1"
WORD = "траншей"


def selected(tree):
    """The text of the contents' selected row, read from the cells' states."""
    for r in range(tree.rows):
        cell = tree.cell(r, 0)
        if cell is not None and w.pyatspi.STATE_SELECTED in w.states(cell):
            return w.text_of(cell)
    return None


def run(s):
    folder = s.base_folder("G")
    records = basefiles.live_records(basefiles.table_path(folder, "ZEN/o_poz.dbf"))
    codes = {basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]) for r in records}
    steps.open_base(s)
    grid = steps.positions(s)
    with s.step("Alt+B"):
        s.click(grid.cell(0, 1))
        s.key("alt+b")
    steps.choose_base(s, steps.DEMO_G)
    steps.choose_rayon(s)
    viewer = s.window(VIEWER, active=False)
    tree = w.Grid(w.find(viewer, "tree", "Оглавление"))
    w.wait_until(lambda: tree.rows > 0, 10, "the viewer's contents")
    with s.step("F3"):
        s.click(tree.cell(0, 0))
        s.key("F3")
        dialog = s.window("Поиск")
    with s.step(f"the word {WORD!r} with blanks"):
        steps.type_into(s, w.find(dialog, "text", "Должно встречаться слово 1"), f" {WORD}  ")
    with s.step("Начать поиск"):
        s.click(w.find(dialog, "push button", "Начать поиск"))
        s.no_window("Поиск")
    protocol = w.Grid(w.find(viewer, "table", "Протокол поиска"))
    code_column, name_column = protocol.column_of("Шифр"), protocol.column_of("Наименование")
    w.wait_until(lambda: protocol.rows > 1 and protocol.text(0, code_column), 10, "the rows found")
    names = [protocol.text(r, name_column).lower() for r in range(protocol.rows)]
    assert all(WORD in n for n in names), names
    chosen = protocol.text(1, code_column)
    assert chosen in codes, f"{chosen} is not a code of the base"
    with s.step(f"double click on {chosen}"):
        s.click(protocol.cell(1, code_column), double=True)
        w.wait_until(lambda: (selected(tree) or "").startswith(chosen + ":"), 10,
                     lambda: f"the viewer's contents on {chosen} (it shows {selected(tree)!r})")
