"""The fragment folders of the brand books of demo base G: "Пустой"
made empty from the template through "Создать" and "Параметры новой папки";
brand "Ст3сп" copied (Ctrl+C) in "Основной" and pasted (Ctrl+V) in "Пустой"
with its two name rows and two price rows under key 1; "Пустой" deleted after
its two questions; a name with "/" refused."""

import os

import basefiles
import steps
import window as w

FOLDERS = "Список папок с фрагментами спецификаций"
BOX = "Список фрагментов спецификаций"
KIND = "Параметры новой папки"
BOOKS = "Справочники для спецификаций"
KEY_1 = b"\x11\x11\x11\x16"


def spc(s):
    return os.path.join(s.base_folder("G"), "SPC")


def rows(s, folder, table):
    return basefiles.live_records(os.path.join(spc(s), folder, table))


def folder_dialog(s):
    s.menu("Справочники", "Спецификации")
    dialog = s.window(FOLDERS)
    return dialog, w.find(dialog, "list", "Список папок")


def accept_folder(s, dialog, folders, name):
    s.click(w.find(folders, "list item", name, into_items=True))
    s.click(w.find(dialog, "push button", "Принять"))
    s.no_window(FOLDERS)
    books = s.window(BOOKS)
    table = w.find(books, "table", "Марки")
    return books, w.Grid(table), table


def create(s, dialog, name):
    s.click(w.find(dialog, "push button", "Создать"))
    s.window("Папка")
    s.type(name)
    s.key("Return")
    s.window(KIND)


def run(s):
    steps.open_base(s)
    with s.step("a name with / refused"):
        dialog, folders = folder_dialog(s)
        create(s, dialog, "a/b")
        s.click(w.find(s.window(KIND), "push button", "Принять"))
        steps.answer(s, steps.box(s, caption=BOX, text="Недопустимое имя папки"), "Ok")
        assert sorted(os.listdir(spc(s))) == ["Основной"], os.listdir(spc(s))
    with s.step("Пустой made from the template"):
        create(s, dialog, "Пустой")
        s.click(w.find(s.window(KIND), "push button", "Принять"))
        s.no_window(KIND)
        w.wait_until(lambda: sorted(os.listdir(spc(s))) == ["Основной", "Пустой"], 10, "the folder made")
        assert len(os.listdir(os.path.join(spc(s), "Пустой"))) == 9, os.listdir(os.path.join(spc(s), "Пустой"))
    with s.step("Ст3сп copied in Основной"):
        books, grid, _ = accept_folder(s, dialog, folders, "Основной")
        marks = grid.column_of("Марка")
        w.wait_until(lambda: "Ст3сп" in grid.column_texts(marks), 10, "Ст3сп listed")
        s.click(grid.cell(grid.column_texts(marks).index("Ст3сп"), marks))
        s.key("ctrl+c")
        s.click(w.find(books, "push button", "Выход"))
        s.no_window(BOOKS)
    with s.step("pasted in Пустой"):
        dialog, folders = folder_dialog(s)
        books, grid, table = accept_folder(s, dialog, folders, "Пустой")
        assert grid.rows == 0, grid.rows
        s.click(table)
        s.key("ctrl+v")
        w.wait_until(lambda: [r["METKA"] for r in rows(s, "Пустой", "sp_o.dbf")] == [KEY_1], 10,
                     lambda: f"one brand under key 1 ({rows(s, 'Пустой', 'sp_o.dbf')!r})")
        assert rows(s, "Пустой", "sp_o.dbf")[0]["MARKA"].decode("cp866").strip() == "Ст3сп"
        assert [r["METKA"] for r in rows(s, "Пустой", "sp_n.dbf")] == [KEY_1, KEY_1]
        assert [r["METKA"] for r in rows(s, "Пустой", "sp_z.dbf")] == [KEY_1, KEY_1]
        marks = grid.column_of("Марка")
        w.wait_until(lambda: grid.column_texts(marks) == ["Ст3сп"], 10, "the pasted brand shown")
        s.click(w.find(books, "push button", "Выход"))
        s.no_window(BOOKS)
    with s.step("Пустой deleted after two questions"):
        dialog, folders = folder_dialog(s)
        s.click(w.find(folders, "list item", "Пустой", into_items=True))
        s.click(w.find(dialog, "push button", "Удалить"))
        steps.answer(s, steps.box(s, caption=BOX, text="Удалить папку: \"Пустой\"?"), "Yes")
        steps.answer(s, steps.box(s, caption=BOX, text="без возможности восстановления?"), "Yes")
        w.wait_until(lambda: sorted(os.listdir(spc(s))) == ["Основной"], 10, "the folder deleted")
        s.click(w.find(dialog, "push button", "Отменить"))
        s.no_window(FOLDERS)
