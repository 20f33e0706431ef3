"""Справочники > Единицы измерения таблиц... > "Измеритель..." on demo base G,
undo switched on: the older units editor on ei_1.dbf of the base. "Добавить",
a new name typed and Enter writes the unit at once; "Выход" and Yes to
"Возможно остались несохраненные данные! Сохранить?" keep it: ei_1.dbf (read
with dbfread) keeps its records and gains one with that name. The editing
session is one undo step named by the item (its text without the dots, as
the main window names the steps of its items), and undoing it puts every
byte of ei_1.dbf back."""

import basefiles
import steps
import window as w

ITEM = ("Справочники", "Единицы измерения таблиц...", "Измеритель...")
TITLE = "Редактор единиц измерения"
NAME = "км3"


def name_of(record):
    field = "ED_IZ_W" if "ED_IZ_W" in record else "ED_IZ"
    return record[field].decode("cp1251" if field == "ED_IZ_W" else "cp866").strip()


def run(s):
    steps.undo_on(s)
    folder = s.base_folder("G")
    path = basefiles.table_path(folder, "ei_1.dbf")
    with open(path, "rb") as f:
        before = f.read()
    rows = basefiles.live_records(path)
    assert all(name_of(r) != NAME for r in rows)
    steps.open_base(s)

    with s.step("Справочники > Единицы измерения таблиц... > Измеритель..."):
        s.menu(*ITEM)
        editor = s.window(TITLE)
    with s.step("a unit added"):
        s.click(w.find(editor, "push button", "Добавить"))
        w.wait_until(lambda: w.focused(w.find(editor, "text", "Название")), 5, "the name box")
        box = w.find(editor, "text", "Название")
        s.key("ctrl+a")
        s.type(NAME, shows=lambda part: w.text_of(box) == part)
        s.key("Return")
        w.wait_until(lambda: len(basefiles.live_records(path)) == len(rows) + 1, 10, "the unit in ei_1.dbf")
    with s.step("closed, the changes kept"):
        s.click(w.find(editor, "push button", "Выход"))
        steps.answer(s, steps.box(s, "Возможно остались несохраненные данные! Сохранить?"), "Yes")
        s.no_window(TITLE)
    after = basefiles.live_records(path)
    assert after[:len(rows)] == rows, "the other records as they were"
    assert name_of(after[-1]) == NAME, after[-1]

    with s.step("Правка > Отменить"):
        steps.undo_step(s, ITEM[2].rstrip("."))
        s.menu("Правка", steps.UNDO_ITEM)

        def restored():
            with open(path, "rb") as f:
                return f.read() == before
        w.wait_until(restored, 10, "every byte of ei_1.dbf back")
    steps.quit_program(s)
