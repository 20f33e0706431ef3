"""The viewer of a further base: Alt+B opens window №1, which asks for a base and
region; a code typed with a small Latin first letter selects the position in its
tree; Ctrl+A adds it to the open base under the code confirmed in the code
question, and the open base's files hold it."""

import basefiles
import steps
import window as w

VIEWER = "Просмотр нормативной базы №1"
DIALOG = "Ввод новой расценки"


def codes_in(s):
    folder = s.base_folder("G")
    return {basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"])
            for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/o_poz.dbf"))}


def row_of(tree, code):
    for r in range(tree.rows):
        if tree.text(r, 0).startswith(code + ":"):
            return r
    return None


def run(s):
    steps.open_base(s)
    grid = steps.positions(s)
    column = grid.column_of("Код норматива")
    source = grid.text(1, column).strip()
    new = source.rsplit("-", 1)[0] + "-99"
    assert new not in codes_in(s), f"{new} is taken"
    with s.step("Alt+B"):
        s.click(grid.cell(0, column))
        s.key("alt+b")
    steps.choose_base(s, steps.DEMO_G)
    steps.choose_rayon(s)
    viewer = s.window(VIEWER, active=False)
    tree = w.Grid(w.find(viewer, "tree", "Оглавление"))
    w.wait_until(lambda: tree.rows > 0, 10, "the viewer's contents")
    typed = "e" + source[1:]  # a Latin "e" is taken as "Е"
    with s.step(f"find {typed}"):
        box = w.find(viewer, "combo box", "Поиск по коду:")
        s.click(box)
        s.type(typed)
        s.key("Return")
        name = w.find(viewer, "text", "Наименование")
        w.wait_until(lambda: w.text_of(name).startswith(source + ":"), 10,
                     lambda: f"the name of {source} in the viewer (it shows {w.text_of(name)!r})")
    with s.step(f"Ctrl+A as {new}"):
        row = w.wait_until(lambda: row_of(tree, source), 10, f"the node of {source}")
        s.click(tree.cell(row, 0))
        s.key("ctrl+a")
        dialog = s.window(DIALOG)
        s.click(w.find(dialog, "text", "Код расценки:"))
        s.key("ctrl+a")
        s.type(new)
        s.key("Return")
        s.no_window(DIALOG, 20)
    with s.step("the pasted position"):
        w.wait_until(lambda: new in codes_in(s), 10, f"{new} in the base's files")
        assert source in codes_in(s)
