"""Выпуск > "Выпуск дополнений по выборкам ресурсов..." on demo G in region
01 against demo G itself in region 02 ("Ленинградская область", the first
row of that name) as the previous edition: the dialog
"Выпуск таблиц замены ресурсов", "Все сборники" and "Принять". The report
library writes the additions into SM_R/RAB/DOC as NBSampleRes_<hex>.xml and,
the desktop having no program for it, a box names it. Read by an XML parser,
the workbook lists as "Изменен" exactly the closed labour, material and
machine resources of the norms whose price differs between the two regions
(C1, and C2 of a machine), with their prices in region 01, as
tests/reports/issue/sample/golden/demo_sample.py works them out from the
tables, and compared whole with them (documents.py); the base's files stay as they were."""

import os
import sys

import basefiles
import documents
import steps
import window as w

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "reports", "issue", "sample", "golden"))
import demo_sample  # noqa: E402
from resource_sample import rows  # noqa: E402

MENU = ("Выпуск", "Выпуск дополнений по выборкам ресурсов...")
CHOOSER = "Выбор прошлой редакции нормативной базы"
DIALOG = "Выпуск таблиц замены ресурсов"


def expected(folder):
    """The changed resources' rows: code, codes, name, unit, state, C1 and C2 in region 01."""
    dump = demo_sample.Sample(folder).run(["01", "02"], None, {"OtkrZakrResurs": 1})
    lines, out = [], []
    for line in dump.splitlines():
        fields = dict(p.split("=", 1) for p in line[5:].split("; ")) if "=" in line else {}
        if line.startswith("1 [] Code="):
            lines.append([fields, []])
        elif line.startswith("2 ") and lines:
            lines[-1][1].append((fields["C1"], fields["C2"]))
    for fields, prices in lines:
        code = fields["Code"]
        if code[0] not in "ЗСХ":
            continue
        here, there = prices
        if here[0] != there[0] or (code[0] == "Х" and here[1] != there[1]):
            row = [code, fields["CodeSrc"], fields["CodeAlt"], fields["Name"], fields["EdIzm"], "Изменен",
                   here[0], here[1]]
            out.append(row[:max(i + 1 for i, c in enumerate(row) if c)])
    return sorted(out, key=lambda r: r[0].encode("cp1251"))


def run(s):
    steps.open_base(s)
    before = steps.documents(s)
    files = basefiles.tables(s.base_folder("G"))

    with s.step("the previous edition in region 02"):
        s.menu(*MENU)
        dialog = s.window(CHOOSER)
        grid = w.find(dialog, "table", "Нормативные базы")
        s.click(w.Grid(grid).cell(steps.grid_row(grid, 0, steps.DEMO_G), 0))
        s.key("Return")
        chooser = s.window(steps.RAYON_DIALOG)
        regions = w.find(chooser, "table", "Районы")
        s.click(w.Grid(regions).cell(steps.grid_row(regions, 0, "Ленинградская область"), 0))
        s.key("Return")

    with s.step("the range: every collection"):
        dialog = s.window(DIALOG)
        s.click(w.find(dialog, "radio button", "Все сборники"))
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(DIALOG)

    with s.step("the additions written by the report library"):
        steps.box(s, "Не найдена программа для открытия файла:", timeout=60)
        s.key("Return")
        w.wait_until(lambda: len(steps.documents(s)) == len(before) + 1, 10,
                     lambda: f"one new document in RAB/DOC (there are {steps.documents(s)})")
        new = [d for d in steps.documents(s) if d not in before]
        assert new[0].startswith("NBSampleRes_") and new[0].endswith(".xml"), new

    with s.step("the changed resources, as the tables give them"):
        got = rows(os.path.join(s.root, "SM_R", "RAB", "DOC", new[0]))
        listed = [r for r in got if len(r) > 5 and r[0][:1] in "ЗСХ" and r[0][1:2].isdigit()]
        want = expected(s.base_folder("G"))
        assert want, "some price differs between the regions"
        assert listed == want, (len(listed), len(want), listed[:2], want[:2])
    with s.step("the additions against the base"):
        documents.check_against_base(s, s.base_folder("G"),
                                     [(os.path.join(s.root, "SM_R", "RAB", "DOC", new[0]), ("01",))])
        assert basefiles.tables(s.base_folder("G")) == files, "the base's tables changed"
