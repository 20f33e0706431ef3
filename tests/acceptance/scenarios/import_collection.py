"""Действия > "Загрузка сборника..." on demo base G: collection Е01 exported
first ("Выгрузка сборника..." into a new folder), then the program started
again and Е01 loaded back from that folder through "Загрузка сборников", in
each mode (a double click on the row with "Замещение", then "Дополнение" and
"Обновление" with "Загрузить выделенные сборники" on the ticked row, the
contents trees loaded with the last); each load ends with its message, the
dialog closes, the run's report is offered when it logged problems and the
base opens again. The folder and the base are read back:
the collection's live rows of o_poz.dbf hold the exported rows, once each,
and one undo takes the last load back: every live record of o_poz, n_tabl and
n_knig as before it (undo switched on in the settings file)."""

import collections
import os

import dbfread

import basefiles
import steps
import window as w

EXPORT_ITEM = "Выгрузка сборника..."
ITEM = "Загрузка сборника..."
DIALOG = "Загрузка сборников"
E01 = ("Е".encode("cp866"), b"\x11\x11\x56")  # Е01: the type letter in 866, "    01" packed


def export_e01(s, folder):
    with s.step("Е01 exported"):
        s.menu("Действия", EXPORT_ITEM)
        dialog = s.window("Что выгружать")
        s.click(w.find(dialog, "push button", predicate=lambda a: a.name.replace("&", "") == "Выгрузить"))
        chooser = s.window("Выбор папки")
        steps.type_into(s, w.find(chooser, "text", "Папка"), folder + "/")
        s.click(w.find(chooser, "push button", predicate=lambda a: a.name.replace("&", "") == "Выбрать"))
        steps.answer(s, steps.box(s, "Сборник был успешно выгружен"), "Ok")
        steps.wait_positions(s)


def collection_rows(base):
    fields = ("TABL", "POZ", "ROST", "NAIM")
    return collections.Counter(tuple(r[f] for f in fields)
                               for r in dbfread.DBF(basefiles.table_path(base, "ZEN/o_poz.dbf"), raw=True)
                               if (r["TIP"], r["SBOR"]) == E01)


def load(s, mode, ticked, contents, report):
    with s.step(f"load in mode {mode}"):
        s.menu("Действия", ITEM)
        dialog = s.window(DIALOG)
        tree = w.find(dialog, "tree", "Сборники", timeout=10)
        grid = w.Grid(tree)
        w.wait_until(lambda: grid.rows == 1 and grid.text(0, 1) == "Е01", 10,
                     lambda: f"Е01 listed ({grid.column_texts(1, 3)})")
        s.click(w.find(dialog, "radio button", predicate=lambda a: a.name.startswith(mode)))
        if contents:
            s.click(w.find(dialog, "check box", "Не загружать поля с оглавлениями"))
        if ticked:
            s.click(grid.cell(0, 1))
            s.key("ctrl+a")
            s.click(w.find(dialog, "push button", predicate=lambda a: a.name.replace("&", "") ==
                           "Загрузить выделенные сборники"))
            steps.answer(s, steps.box(s, "Вы хотите загрузить все сборники?"), "Yes")
            done = "Загружено сборников: 1 из 1" if report else "Все сборники были успешно загружены"
        else:
            s.click(grid.cell(0, 1), double=True)
            steps.answer(s, steps.box(s, "Вы хотите загрузить сборник Е01?"), "Yes")
            done = "Сборник Е01 был загружен" if report else "Сборник был успешно загружен"
        # One closing box a press; when the load logged problems (the replace:
        # the tables' units "!" of the generated base are no keys of its units)
        # it names what could not be filled and the report beside the protocols.
        closing = steps.box(s, done, timeout=60)
        if report:
            texts = " ".join(w.text_of(label) or "" for label in w.find_all(closing, "label", showing_only=True))
            assert "Не удалось заполнить некоторые поля" in texts and "Log_Regenerate.txt" in texts, texts
        steps.answer(s, closing, "Ok")
        s.click(w.find(dialog, "push button", predicate=lambda a: a.name.replace("&", "") == "Отмена"))
        s.no_window(DIALOG)
        if report:
            path = os.path.join(s.bin, "Kalmora", "Log_Regenerate.txt")
            assert os.path.isfile(path), "the report named in the box can be opened after the load"
        steps.wait_positions(s)


def run(s):
    steps.undo_on(s)  # before the export, which remembers its folder in the same file
    steps.open_base(s)
    folder = os.path.join(s.root, "exchange", "E01")
    export_e01(s, folder)
    steps.quit_program(s)
    base = s.base_folder("G")
    before = collection_rows(base)
    exported = collections.Counter((r["TABL"], r["POZ"], r["ROST"], r["NAIM"])
                                   for r in dbfread.DBF(os.path.join(folder, "OE01.dbf"), raw=True))
    assert exported and sum(exported.values()) == sum(before.values()), (len(exported), len(before))

    steps.reopen(s)
    tables = ("ZEN/o_poz.dbf", "ZEN/n_tabl.dbf", "ZEN/n_knig.dbf")
    for mode, ticked, contents, report in (("Замещение", False, False, True), ("Дополнение", True, False, False),
                                           ("Обновление", True, True, True)):
        kept = {t: basefiles.live_records(basefiles.table_path(base, t)) for t in tables}
        load(s, mode, ticked, contents, report)
        with s.step(f"the base read back after {mode}"):
            now = collection_rows(base)
            assert now == exported, (sum(now.values()), sum(exported.values()))
    with s.step("Правка > Отменить: the last load taken back whole"):
        steps.undo_step(s, "Загрузка сборника")
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: all(basefiles.live_records(basefiles.table_path(base, t)) == kept[t] for t in tables),
                     15, "every live record of the tables as before the load")
    steps.quit_program(s)
