"""Выпуск > "Выпуск сборников единичных расценок (по старой технологии)..." from the contents
tree of demo base G ("Книга (вариант 2)") with "Калькулирование расценки с ресурсами" kept in
"Параметры для выпуска сборников единичных расценок": the question about closed resources
answered "Да", the wait window "Выпуск сборника..." while the release program SM_R/B8 prices the
rates, and the workbook SM_R/RAB/gesnnorm.xls afterwards. An XML parser reads in it a row for
every rate bound to the node (read from ZEN/o_poz.dbf and ZEN/n_tabl.dbf with python3-dbfread),
in key order, with resource rows under them. The base is open again (its positions listed),
SM_R/instal1.dbf is gone, and the base is not written. The workbook is compared whole with the
base's tables in the region of the opening (documents.py)."""

import os
import xml.etree.ElementTree as ET

import basefiles
import documents
import steps
import window as w
from issue_unit_rates import node_and_variant

SS = "urn:schemas-microsoft-com:office:spreadsheet"
WAIT = "Выпуск сборника..."


def workbook_rows(path):
    rows = []
    for row in ET.parse(path).getroot().iter(f"{{{SS}}}Row"):
        rows.append([d.text or "" for d in row.iter(f"{{{SS}}}Data")])
    return rows


def wait_window_seen(s):
    for a in w.children(s.app):
        if w.showing(a) and any(WAIT in (w.text_of(label) or "")
                                for label in w.find_all(a, "label", showing_only=True)):
            return True
    return False


def run(s):
    folder = s.base_folder("G")
    steps.open_base(s)
    pristine = basefiles.tables(folder)
    workbook = os.path.join(s.root, "SM_R", "RAB", "gesnnorm.xls")
    assert os.path.exists(os.path.join(s.root, "SM_R", "B8")), "the release program is not in SM_R"

    codes = node_and_variant(s, folder, "Калькулирование расценки с ресурсами")

    with s.step("the question about closed resources"):
        steps.answer(s, steps.box(s, "Внимание! Попытка выпуска сборника"), "Yes")

    with s.step("the wait window, then the workbook"):
        seen = []

        def done():
            seen.append(wait_window_seen(s))
            # The base open again: the contents tree of the page shown filled anew.
            return os.path.exists(workbook) and not seen[-1] and \
                w.Grid(w.find(s.main, "tree", "Оглавление")).rows > 0
        w.wait_until(done, 120, "the workbook written and the base open again")
        steps.opener_box(s, "gesnnorm.xls", "Выпуск сборников единичных расценок (по старой технологии)...")
        s.log(f"wait window seen: {any(seen)}")
        assert not os.path.exists(os.path.join(s.root, "SM_R", "instal1.dbf"))
        assert basefiles.tables(folder) == pristine, "the base was written"

    with s.step("the rates of the node in the workbook"):
        rows = workbook_rows(workbook)
        printed = [r[0] for r in rows if len(r) == 10 and r[0] in codes]
        assert printed == codes, (printed, codes)
        resources = [r for r in rows if len(r) == 6]
        assert resources, "no resource rows"
    with s.step("the workbook against the base"):
        documents.check_against_base(s, folder, [(workbook, (basefiles.first_region(folder),))])
    steps.quit_program(s)
