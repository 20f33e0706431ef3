"""Пр&оверка > "Проверить наличие диапазонов расценок для НР и СП в файле
nrsp_..." on demo base G with the ranges file of the check tests
(tests/checks/golden/nrsp_ranges.dbf) as the base's nrsp_00a.dbf: the chooser
"Варианты накладных расходов и сметной прибыли" lists the variants of the
base's nrspcmnt.dbf with "nrsp_00a" current; "Отменить" leaves the old
protocol; a listed variant the base folder does not hold is said so;
"nrsp_00a" and Yes to the transport question give the text protocol
whose lines are those worked out from the base's tables and the ranges file
(tests/checks/golden/nr_sp_ranges.py). The base is not written."""

import os
import shutil
import sys

import basefiles
import steps
import window as w

GOLDEN = os.path.join(os.path.dirname(__file__), "..", "..", "checks", "golden")
sys.path.insert(0, GOLDEN)
import nr_sp_ranges  # noqa: E402
import rate_checks  # noqa: E402

ITEM = ("Проверка", "Проверить наличие диапазонов расценок для НР и СП в файле nrsp_...")
TITLE = "Варианты накладных расходов и сметной прибыли"
TRANSPORT = "Учитывать перевозки (Т)?"
PROTOCOL = "Протокол"


def chooser(s):
    box = s.window(TITLE)
    return box, w.find(box, "table", "Варианты")


def run(s):
    folder = s.base_folder("G")
    ranges = os.path.join(folder, "nrsp_00a.dbf")
    shutil.copyfile(os.path.join(GOLDEN, "nrsp_ranges.dbf"), ranges)
    basefiles.write_table(os.path.join(folder, "nrspcmnt.dbf"), [("NRSP_", 40), ("COMMENT", 254)],
                          [{"NRSP_": "nrsp_01", "COMMENT": "Нет такого файла"},
                           {"NRSP_": "nrsp_00a", "COMMENT": "Основной"}])
    expected = ["%d: %s" % (i + 1, line)
                for i, line in enumerate(nr_sp_ranges.check19(rate_checks.Base(folder), ranges))]
    assert expected, "the ranges leave rates of the base uncovered"
    protocol = steps.old_protocol(s)
    steps.open_base(s)
    before = basefiles.tables(folder)

    with s.step("Отменить, then a variant that is not there"):
        s.menu(*ITEM)
        box, grid = chooser(s)
        g = w.Grid(grid)
        assert g.column_texts(0) == ["nrsp_01", "nrsp_00a"], g.column_texts(0)
        assert g.text(1, 1) == "Основной", g.text(1, 1)
        s.click(w.find(box, "push button", "Отменить"))
        s.no_window(TITLE)
        s.no_window(PROTOCOL)
        steps.assert_old_protocol(protocol)
        s.menu(*ITEM)
        box, grid = chooser(s)
        s.click(w.Grid(grid).cell(0, 0))
        s.click(w.find(box, "push button", "Выбрать"))
        steps.answer(s, steps.box(s, "Не найден файл: nrsp_01.dbf"), "Ok")
        s.no_window(PROTOCOL)
        steps.assert_old_protocol(protocol)

    with s.step("nrsp_00a: the protocol"):
        s.menu(*ITEM)
        box, grid = chooser(s)
        s.click(w.Grid(grid).cell(1, 0))
        s.click(w.find(box, "push button", "Выбрать"))
        steps.answer(s, steps.box(s, TRANSPORT), "Yes")
        window = s.window(PROTOCOL)
        text = w.find(window, "text", "Текст протокола")
        w.wait_until(lambda: expected[-1] in (w.text_of(text) or ""), 20, f"{expected[-1]!r} in the protocol")
        s.key("Escape")
        s.no_window(PROTOCOL)
    with open(protocol, "rb") as f:
        lines = f.read().decode("cp1251").split("\r\n")
    heading = "Протокол проверки наличия диапазонов расценок для НР и СП в файле: "
    assert lines[0].startswith(heading) and lines[0].endswith("nrsp_00a.dbf"), lines[:2]
    assert lines[5:-1] == expected, (lines[5:-1], expected)
    assert basefiles.tables(folder) == before, "the base was written"
    steps.quit_program(s)
