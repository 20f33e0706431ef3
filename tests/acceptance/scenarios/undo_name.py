"""Undo switched on from the menu, a position's name changed in the editor and
saved: the list shows the new name and the file holds it; Правка > Отменить
brings the old name back on the screen and in the file."""

import basefiles
import steps
import window as w

SUFFIX = " изменено"


def stored_name(s, code):
    """The name of a position as o_poz.dbf holds it (NAIM_W of its rows in ROST order)."""
    rows = [r for r in basefiles.live_records(basefiles.table_path(s.base_folder("G"), "ZEN/o_poz.dbf"))
            if basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]) == code]
    assert rows, f"{code} is not in o_poz.dbf"
    rows.sort(key=lambda r: r["ROST"])
    return " ".join(r["NAIM_W"].decode("cp1251").strip() for r in rows)


def run(s):
    steps.open_base(s)
    with s.step("undo on"):
        s.menu("Параметры", "Использовать режим Отменить/Вернуть")
        w.wait_until(lambda: w.checked(s.menu_item("Параметры", "Использовать режим Отменить/Вернуть")), 5,
                     "the tick of undo")
        assert s.ini().flag("NB", "UseUndo") is True, s.ini().get("NB", "UseUndo")

    grid = steps.positions(s)
    code_column, name_column = grid.column_of("Код норматива"), grid.column_of("Наименование норматива")
    row = 2
    code = grid.text(row, code_column).strip()
    old_list_name = grid.text(row, name_column)
    old_file_name = stored_name(s, code)
    with s.step(f"editor on {code}"):
        s.click(grid.cell(row, code_column))
        determinant = w.wait_until(lambda: steps.status_panel(s, "Опред.:"), 5, "the determinant on the status bar")
        s.key("Return")
        editor = s.window("Редактирование норматива")
        memo = w.find(editor, "text", "Наименование")
        s.click(memo)
        s.key("ctrl+End")
        before = w.text_of(memo)
        s.type(SUFFIX, shows=lambda typed: w.text_of(memo) == before + typed)
        s.click(w.find(editor, "push button", "Принять"))
        s.no_window("Редактирование норматива")
    with s.step("the new name"):
        assert stored_name(s, code).endswith(SUFFIX.strip()), stored_name(s, code)
        assert steps.status_panel(s, "Опред.:") == determinant, \
            f"the determinant went from {determinant!r} to {steps.status_panel(s, 'Опред.:')!r} with the name"
        w.wait_until(lambda: steps.positions(s).text(row, name_column).rstrip().endswith(SUFFIX.strip()), 5,
                     lambda: f"the new name in the list (it shows {steps.positions(s).text(row, name_column)!r})")
    with s.step("Правка > Отменить"):
        s.menu("Правка", steps.UNDO_ITEM)
        # The file is read again until the undo has put it back.
        w.wait_until(lambda: stored_name(s, code) == old_file_name, 10,
                     lambda: f"the old name in the file (it holds {stored_name(s, code)!r})")
        w.wait_until(lambda: steps.positions(s).text(row, name_column) == old_list_name, 10,
                     lambda: f"the old name in the list (it shows {steps.positions(s).text(row, name_column)!r})")
