"""The card's tab "Базовые поправки" on demo G (40 generated adjustments)
lists those whose ranges cover the current position; its popup's
"Редактировать поправку" opens "Редактор базовых поправок"; Insert adds a row
whose code and name are typed, the first adjustment of the tab is found by
Ctrl+F and renamed, Ctrl+S
writes Popravki\\Obp.dbf, Esc closes the editor, and the tab shows the new
name without the base opened again."""

import basefiles
import steps
import window as w

EDITOR = "Редактор базовых поправок. v2.3.2"
TAB = "Базовые поправки"


def path(s, name):
    return basefiles.table_path(s.base_folder("G"), "Popravki/" + name)


def text(value):
    return value.decode("cp866").strip()


def adjustments(s):
    return {text(r["KOD"]): text(r["NAIM"]) for r in basefiles.live_records(path(s, "Obp.dbf"))}


def covering(s, key):
    """The codes the tab lists for the key: the ranges holding it (bytes
    compared), in the order of their padded ID, then of their records."""
    hits = []
    for n, r in enumerate(basefiles.live_records(path(s, "Dbp.dbf"))):
        lower = r["TIP_OT"] + r["SBOR_OT"] + r["TABL_OT"] + r["POS_OT"]
        upper = r["TIP_DO"] + r["SBOR_DO"] + r["TABL_DO"] + r["POS_DO"]
        if lower <= key <= upper:
            hits.append((r["ID"], n))
    codes = {r["ID"]: text(r["KOD"]) for r in basefiles.live_records(path(s, "Obp.dbf"))}
    return [codes[i] for i, _ in sorted(hits) if i in codes]


def tab_rows(grid):
    return [(grid.text(r, 0).strip(), grid.text(r, 1).strip()) for r in range(grid.rows)]



def open_editor(s, positions):
    """The adjustments editor opened from the tab's popup over the first
    position's adjustments ("Редактировать все поправки", two rows down)."""
    s.click(positions.cell(0, 1))
    s.click(w.find(s.main, "page tab", TAB))
    tab = w.Grid(steps.main_grid(s, TAB))
    cell = tab.cell(0, 0)
    s.click(cell)
    with s.popup():
        s.click(cell, button=3)
    s.key("Down")
    s.key("Down")
    s.key("Return")
    return s.window(EDITOR)


def open_editor_of_40(s, positions):
    """The editor over the demo base's 40 adjustments, its grid."""
    editor = open_editor(s, positions)
    grid = w.Grid(w.find(editor, "table", "Поправки"))
    w.wait_until(lambda: grid.rows == 40, 10, lambda: f"40 rows (the grid shows {grid.rows})")
    return editor, grid

def run(s):
    steps.open_base(s)
    positions = steps.positions(s)
    code = positions.text(0, positions.column_of("Код норматива")).strip()
    key = next(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
               for r in basefiles.live_records(basefiles.table_path(s.base_folder("G"), "ZEN/o_poz.dbf"))
               if basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]) == code)
    expected = covering(s, key)
    assert expected, f"no generated adjustment covers {code}"
    renamed = expected[0]
    row = int(renamed.split("-")[1]) - 1  # order numbers follow the codes

    with s.step(f"{TAB} of {code}"):
        s.click(positions.cell(0, 1))
        s.click(positions.cell(0, 1))
        s.click(w.find(s.main, "page tab", TAB))
        tab = w.Grid(steps.main_grid(s, TAB))
        names = adjustments(s)
        w.wait_until(lambda: tab_rows(tab) == [(c, names[c]) for c in expected], 10,
                     lambda: f"{expected} listed (the tab shows {tab_rows(tab)})")

    with s.step("Редактировать поправку"):
        cell = tab.cell(0, 0)
        s.click(cell)
        with s.popup():
            s.click(cell, button=3)
        s.key("Down")
        s.key("Return")
        editor = s.window(EDITOR)
        grid = w.Grid(w.find(editor, "table", "Поправки"))
        w.wait_until(lambda: grid.rows == 40, 10, lambda: f"40 rows (the grid shows {grid.rows})")
        assert grid.text(row, 0) == renamed, grid.text(row, 0)

    with s.step("Insert, a code and a name"):
        s.key("Insert")
        w.wait_until(lambda: grid.rows == 41, 5, "the row added")
        s.type("П-41")
        s.key("Return")
        # The code is in before the cursor moves on, as a person sees it go in.
        w.wait_until(lambda: grid.text(40, 0) == "П-41", 5, lambda: f"the code shown ({grid.text(40, 0)!r})")
        s.key("Right")
        s.type("Новая поправка")
        s.key("Return")
        w.wait_until(lambda: grid.text(40, 1) == "Новая поправка", 5,
                     lambda: f"the name shown (row 41 shows {grid.text(40, 0)!r}, {grid.text(40, 1)!r})")

    with s.step(f"{renamed} found by Ctrl+F and renamed, Ctrl+S"):
        s.key("ctrl+f")
        find = w.find(editor, "text", "Поиск:")
        s.type(renamed)
        w.wait_until(lambda: w.text_of(find) == renamed, 5, "the code typed")
        s.key("Return")
        s.key("Right")
        s.type("Переименованная")
        s.key("Return")
        w.wait_until(lambda: grid.text(row, 1) == "Переименованная", 5, "the new name shown")
        s.key("ctrl+s")
        w.wait_until(lambda: adjustments(s).get("П-41") == "Новая поправка"
                     and adjustments(s).get(renamed) == "Переименованная", 10,
                     lambda: f"both written (Obp holds {adjustments(s).get('П-41')!r}, "
                             f"{adjustments(s).get(renamed)!r})")

    with s.step("Esc closes, the tab reads the new name"):
        s.key("Escape")
        s.no_window(EDITOR)
        names = adjustments(s)
        tab = w.Grid(steps.main_grid(s, TAB))
        w.wait_until(lambda: tab_rows(tab) == [(c, names[c]) for c in expected], 10,
                     lambda: f"{expected} with {renamed} renamed (the tab shows {tab_rows(tab)})")
        assert tab_rows(tab)[0] == (renamed, "Переименованная"), tab_rows(tab)
