"""Правка > "Удалить ресурсы неиспользуемые в ресурсной части..." on demo base
G, undo switched on. The rows expected to go are worked out with dbfread by
tests/whereused/golden/unrelated_resources.py before the run: the question
(OK), the collection chosen again, then exactly those rows are gone from
o_poz.dbf and the four price files and the script finds none left. One undo
step, named by the menu text, puts every byte of the base back."""

import os
import sys

import basefiles
import steps
import window as w

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "whereused", "golden"))
import unrelated_resources as ur  # noqa: E402

ITEM = ("Правка", "Удалить ресурсы неиспользуемые в ресурсной части...")
QUESTION = "Удалить ресурсы, отсутствующие в ресурсной части расценок из таблиц"
CAPTION = "Удаление ресурсов, отсутствующих в ресурсной части расценок"
TABLES = ("o_poz", "z_poz_c", "z_poz_l", "z_poz_x", "z_poz_p")


def counts(folder):
    return {t: len(basefiles.live_records(basefiles.table_path(folder, "ZEN/" + t + ".dbf"))) for t in TABLES}


def run(s):
    steps.undo_on(s)
    folder = s.base_folder("G")
    gone = ur.unrelated(folder)
    assert gone, "the demo base has no resource that no rate uses"
    expected = counts(folder)
    for line in gone:
        expected[line.split("\t")[0]] -= 1

    steps.open_base(s)
    before = basefiles.tables(folder)

    with s.step("the menu item and OK to the question"):
        s.menu(*ITEM)
        steps.answer(s, steps.box(s, QUESTION, CAPTION), "Ok")
    with s.step("the base opens again"):
        steps.choose_collection(s, "Е01")
        steps.wait_positions(s)
    assert counts(folder) == expected, (counts(folder), expected)
    assert ur.unrelated(folder) == [], "rows no rate uses are left"

    with s.step("Правка > Отменить"):
        steps.undo_step(s, ITEM[1])
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: basefiles.tables(folder) == before, 10, "every byte of the base back")
    steps.quit_program(s)
