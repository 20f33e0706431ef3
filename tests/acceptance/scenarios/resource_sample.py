"""Выпуск > "Выборка ресурсов..." on demo G in region 01: the region chooser
comes with 01 ticked, 02 is ticked too; "Выборка ресурсов" takes "Все
сборники" as it comes otherwise. The report library writes the workbook
NBSampleRes_<hex>.xml into SM_R/RAB/DOC and, the desktop having no program
for it, a box names it. Read by an XML parser, the workbook holds the two
regions and one row a resource: code, codes, name, unit and C1, C2 in each
region, as tests/reports/issue/sample/golden/demo_sample.py works them out
from the base's tables, and compared whole with them (documents.py)."""

import os
import sys
import xml.etree.ElementTree as ET

import documents
import steps
import window as w

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "reports", "issue", "sample", "golden"))
import demo_sample  # noqa: E402

MENU = ("Выпуск", "Выборка ресурсов...")
SELECTION = "Выборка ресурсов"
SS = "{urn:schemas-microsoft-com:office:spreadsheet}"


def rows(path):
    """The rows of the workbook's sheet, each its cells' texts, trailing empty ones cut."""
    out = []
    for row in ET.parse(path).getroot().iter(SS + "Row"):
        cells = []
        for cell in row.findall(SS + "Cell"):
            index = cell.get(SS + "Index")
            if index:
                cells.extend([""] * (int(index) - 1 - len(cells)))
            data = cell.find(SS + "Data")
            cells.append(data.text or "" if data is not None else "")
        while cells and not cells[-1]:
            cells.pop()
        out.append(cells)
    return out


def run(s):
    steps.open_base(s)
    before = steps.documents(s)

    with s.step("the regions: 01 as it comes and 02"):
        s.menu(*MENU)
        chooser = s.window(steps.REGIONS_CHOOSER)
        regions = w.find(chooser, "list", "Районы")
        first = w.find(regions, "list item", predicate=lambda a: (a.name or "").startswith("01: "), into_items=True)
        assert w.checked(first), "the current region ticked"
        steps.choose_regions(s, ["02"])

    with s.step("all collections"):
        dialog = s.window(SELECTION)
        s.click(w.find(dialog, "radio button", "Все сборники"))
        s.click(w.find(dialog, "push button", "Выборка"))
        s.no_window(SELECTION)

    with s.step("the workbook written by the report library"):
        steps.box(s, "Не найдена программа для открытия файла:", timeout=60)
        s.key("Return")
        w.wait_until(lambda: len(steps.documents(s)) == len(before) + 1, 10,
                     lambda: f"one new document in RAB/DOC (there are {steps.documents(s)})")
        new = [d for d in steps.documents(s) if d not in before]
        assert new[0].startswith("NBSampleRes_") and new[0].endswith(".xml"), new
        ini = s.ini()
        assert ini.get("VyborkaResurs", "VidDiapason") == "1", ini.sections

    with s.step("one row a resource, as the tables give them"):
        got = rows(os.path.join(s.root, "SM_R", "RAB", "DOC", new[0]))
        expected = demo_sample.Sample(s.base_folder("G")).run(["01", "02"], None, {})
        lines = [l for l in expected.splitlines() if l.startswith(("1 [] Code=", "2 "))]
        want = []
        for line in lines:
            fields = dict(p.split("=", 1) for p in line[5:].split("; "))
            if "Code" in fields:
                want.append([fields["Code"], fields["CodeSrc"], fields["CodeAlt"], fields["Name"], fields["EdIzm"]])
            else:
                want[-1] += [fields["C1"], fields["C2"]]
        want = [r[:max(i + 1 for i, c in enumerate(r) if c)] for r in want]
        resources = [r for r in got if r and r[0][:1] in "ЗСХПН" and r[0][1:2].isdigit()]
        assert resources == want, (len(resources), len(want), resources[:2], want[:2])
        names = [r[1] for r in got if r and r[0] in ("1", "2")]
        assert len(names) == 2, got[:4]

    with s.step("the workbook against the base"):
        documents.check_against_base(s, s.base_folder("G"),
                                     [(os.path.join(s.root, "SM_R", "RAB", "DOC", new[0]), ("01", "02"))])
