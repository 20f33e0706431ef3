"""A new region added on demo G after the position editor of a machine of
Х91 was opened and left with "Отменить": "Создание нового района" makes the
region Q1 with its fields in every price file (ZEN\\z_poz_x.dbf too) and no
box says a table is open; the window then shows the list as before, its
status bar counting the list's rows and the card the machine's costs."""

import re

import basefiles
import steps
import window as w
from regions_add_delete import ADD, DIALOG, MOD, accept, type_row

EDITOR = "Редактирование норматива"


def machines(s):
    return basefiles.live_records(basefiles.table_path(s.base_folder("G"), "ZEN/z_poz_x.dbf"))


def regions(s):
    rows = basefiles.live_records(basefiles.table_path(s.base_folder("G"), "rayon.dbf"))
    return [r["RAYON"].decode("cp866").strip() for r in rows if r["RAYON"].strip()]


def count(s):
    """The number of the status bar's "Позиций: N"."""
    text = steps.status_panel(s, "Позиций:") or ""
    return text.split(":")[1].strip() if ":" in text else ""


def costs(s):
    """The texts of the card's cost panels (hinted "С1 - ..." to "С5 - ..."), top to bottom, left to right."""
    found = w.find_all(s.app, "label", predicate=lambda a: re.match(r"С[1-5] - ", a.description or "") is not None,
                       showing_only=True)
    return [w.text_of(a) for a in sorted(found, key=lambda a: (w.extents(a)[1], w.extents(a)[0]))]


def run(s):
    s.start()
    steps.accept_user(s)
    steps.choose_base(s)
    steps.choose_rayon(s)
    steps.machines_collection(s)
    grid = steps.positions(s)
    rows = grid.rows
    w.wait_until(lambda: count(s) == str(rows), 5, lambda: f"Позиций: {rows} ({steps.status_panel(s, 'Позиций:')})")
    w.wait_until(lambda: any(t.strip() for t in costs(s)), 5, lambda: f"the machine's costs ({costs(s)})")
    shown = costs(s)
    s.log(f"costs shown: {shown}")

    with s.step("the editor of the first machine, Отменить"):
        s.click(grid.cell(0, grid.column_of("Код норматива")))
        s.key("Return")
        editor = s.window(EDITOR)
        s.click(w.find(editor, "push button", "Отменить"))
        s.no_window(EDITOR)

    with s.step("Q1 added"):
        s.menu("Правка", MOD, ADD, "Добавление нового района...")
        dialog = s.window(DIALOG)
        type_row(s, dialog, "Q1", "Новый район")
        accept(s, dialog)
        w.wait_until(lambda: "Q1" in regions(s), 20, lambda: f"Q1 in rayon.dbf ({regions(s)})")
        w.wait_until(lambda: "C3_XQ1" in machines(s)[0], 20, "C3_XQ1 in z_poz_x.dbf")
        steps.no_dialog(s)

    with s.step("the window as before"):
        w.wait_until(lambda: count(s) == str(rows), 5,
                     lambda: f"Позиций: {rows} ({steps.status_panel(s, 'Позиций:')})")
        assert grid.rows == rows, grid.rows
        w.wait_until(lambda: costs(s) == shown, 5, lambda: f"the costs {shown} (they show {costs(s)})")
    steps.quit_program(s)
