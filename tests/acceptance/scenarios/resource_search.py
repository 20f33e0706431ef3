"""The search of a resource in the resource parts of the whole base lists every
norm whose resource part holds the resource, open or closed, as a scan of
r_poz_c.dbf finds them, after a position was edited, saved and undone with
another collection current: started by "Вся база" while the protocol file
cannot be written (a folder stands in its place, as a file of another user
would for this one), which a box names before the list shows; then by
Ctrl+Enter in the code box, the protocol written with a line a finding (CR LF)."""

import os

import basefiles
import steps
import window as w

DIALOG = "Поиск ресурса в ресурсной части расценок"
RESULTS = "Результаты поиска"
CODE = "С103-0015"
EDITOR = "Редактирование норматива"




def search(s, expected, start, before_results=lambda: None):
    """The dialog from the menu, the code typed, the search started by `start`;
    the results window lists the norms."""
    with s.step("the search dialog"):
        s.menu("Поиск", "Поиск ресурса в ресурсной части расценок...")
        dialog = s.window(DIALOG)
        box = w.labelled_by(dialog, "Шифр:")
        s.click(box)
        s.key("ctrl+a")
        s.type(CODE)
    with s.step("the search started"):
        start(dialog)
        s.no_window(DIALOG, 30)
        before_results()
    with s.step("the results"):
        results = s.window(RESULTS)
        grid = w.Grid(w.find(results, "table", RESULTS))
        column = grid.column_of("Код нормы")
        listed = {t.strip() for t in grid.column_texts(column)} - {""}
        missing, extra = sorted(expected - listed), sorted(listed - expected)
        assert not missing and not extra, (f"{len(listed)} norms listed, {len(expected)} hold {CODE} in the file; "
                                           f"not listed {missing[:8]}..., listed without it {extra[:8]}")
        s.key("Escape")
        s.no_window(RESULTS)
    return listed


def edited_saved_undone(s):
    """A position's name changed in the editor and saved, Правка > Отменить."""
    grid = steps.positions(s)
    code_column = grid.column_of("Код норматива")
    with s.step("a position edited and saved"):
        s.click(grid.cell(1, code_column))
        w.wait_until(lambda: steps.status_panel(s, "Опред.:"), 5, "the position on the status bar")
        s.key("Return")
        editor = s.window(EDITOR)
        memo = w.find(editor, "text", "Наименование")
        s.click(memo)
        s.key("ctrl+End")
        before = w.text_of(memo)
        s.type(" x", shows=lambda typed: w.text_of(memo) == before + typed)
        s.click(w.find(editor, "push button", "Принять"))
        s.no_window(EDITOR)
    with s.step("Правка > Отменить"):
        undo = s.menu_item("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: w.enabled(undo), 5, "Отменить enabled")
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: not w.enabled(s.menu_item("Правка", steps.UNDO_ITEM)), 10, "the step taken back")


def run(s):
    expected = basefiles.norms_holding(s.base_folder("G"), CODE)
    s.log(f"{len(expected)} norms hold {CODE} in the file")
    assert len(expected) > 5, f"the demo base should use {CODE} in several norms: {sorted(expected)}"
    protocol = os.path.join(s.bin, "Kalmora", "protocol.txt")
    os.makedirs(protocol)
    steps.undo_on(s)
    steps.open_base(s)
    edited_saved_undone(s)
    with s.step("collection Е02"):
        s.click(w.find(s.main, "push button", "Сборник"))
    steps.choose_collection(s, "Е02")
    steps.wait_positions(s)

    def protocol_named():
        box = steps.box(s, "Не удалось записать протокол поиска в файл " + protocol)
        steps.answer(s, box, "Ok")
    search(s, expected, lambda dialog: s.click(w.find(dialog, "push button", "Вся база")), protocol_named)
    assert os.path.isdir(protocol), "the folder in the protocol's place was written over"

    os.rmdir(protocol)
    search(s, expected, lambda dialog: s.key("ctrl+Return"))
    with open(protocol, "rb") as f:
        text = f.read().decode("cp1251")
    assert text.endswith("\r\n") and text.count("\n") == text.count("\r\n"), "CR LF, as every protocol"
    lines = [line for line in text.split("\r\n") if line.strip()]
    found = {line.rsplit(" ", 1)[-1] for line in lines}
    assert found == expected, f"the protocol names {sorted(found)[:8]}..., the file holds {sorted(expected)[:8]}..."
