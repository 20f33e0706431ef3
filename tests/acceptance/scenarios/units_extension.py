"""Справочники > Единицы измерения таблиц... > "Расширение..." on demo base G:
"Добавить запись", a new name typed and Enter, "Сохранить" and Yes, "Закрыть
окно". ei_2.dbf (read with dbfread) keeps its records and gains one with the
name in ED_IZ_W (1251) and the smallest free two-byte key (bytes 17 to 255,
not two blanks), worked out here from the keys the file had."""

import basefiles
import steps
import window as w

ITEM = ("Справочники", "Единицы измерения таблиц...", "Расширение...")
TITLE = "Редактор единиц измерения"
NAME = "км2"


def free_key(used):
    for first in range(17, 256):
        for second in range(17, 256):
            key = bytes([first, second])
            if key != b"  " and key not in used:
                return key
    raise AssertionError("no free key")


def run(s):
    folder = s.base_folder("G")
    path = basefiles.table_path(folder, "ei_2.dbf")
    rows = basefiles.live_records(path)
    assert all(r["ED_IZ_W"].decode("cp1251").strip() != NAME for r in rows)
    key = free_key({r["KEI"].ljust(2) for r in rows})
    steps.open_base(s)

    with s.step("Справочники > Единицы измерения таблиц... > Расширение..."):
        s.menu(*ITEM)
        editor = s.window(TITLE)
    with s.step("a unit added"):
        s.click(w.find(editor, "push button", "Добавить запись"))
        box = w.find(editor, "text", "Название")
        w.wait_until(lambda: w.focused(box), 5, "the name box")
        s.key("ctrl+a")
        s.type(NAME, shows=lambda part: w.text_of(box) == part)
        s.key("Return")
        grid = w.find(editor, "table", "Единицы измерения")
        w.wait_until(lambda: NAME in w.Grid(grid).column_texts(0), 10, "the new unit in the grid")
    assert basefiles.live_records(path) == rows, "nothing written before Save"
    with s.step("saved"):
        s.click(w.find(editor, "push button", "Сохранить"))
        steps.answer(s, steps.box(s, "Сохранить изменения?"), "Yes")
        w.wait_until(lambda: len(basefiles.live_records(path)) == len(rows) + 1, 10, "the unit in ei_2.dbf")
    with s.step("closed"):
        s.click(w.find(editor, "push button", "Закрыть окно"))
        s.no_window(TITLE)
    after = basefiles.live_records(path)
    assert after[:len(rows)] == rows, "the other records as they were"
    added = after[-1]
    assert added["ED_IZ_W"].decode("cp1251").strip() == NAME, added
    assert added["KEI"].ljust(2) == key, (added["KEI"], key)
    steps.quit_program(s)
