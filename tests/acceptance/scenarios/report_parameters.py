"""A report form's parameters set in "Параметры формы" before its document is written: landscape
chosen on the tab "Столбцы", a column width typed as a formula ("2*4,5": the comma types a point)
and kept with "Использовать по умолчанию", the document issued into SM_R/RAB/DOC, where
LibreOffice finds the landscape page and the width of 9 cm; the next run of the
form shows the kept values, and "Отменить" writes no document."""

import os
import re

import documents
import window as w

HOST = "kalmora-report-forms"
HOST_CAPTION = "Формы отчетов"
FORM = "Проверочная форма"
DIALOG = 'Параметры формы "Проверочная форма"'
SECTION = "TestReportForm"

NS = {"style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
      "fo": "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"}
CM = {"cm": 1.0, "mm": 0.1, "in": 2.54, "pt": 2.54 / 72}


def length_cm(text):
    m = re.fullmatch(r"([0-9.]+)(cm|mm|in|pt)", text)
    assert m, text
    return float(m.group(1)) * CM[m.group(2)]


def office_layout(path):
    """(page width, page height, column widths) in cm as LibreOffice reads the
    document."""
    root = documents.read_back([path])[0]
    fo = f"{{{NS['fo']}}}"
    page = [p for p in root.iterfind(".//style:page-layout-properties", NS) if p.get(fo + "page-width")][-1]
    widths = [length_cm(p.get(f"{{{NS['style']}}}column-width"))
              for p in root.iterfind(".//style:table-column-properties", NS)]
    return length_cm(page.get(fo + "page-width")), length_cm(page.get(fo + "page-height")), widths


def shown_document(s):
    labels = [a.name for a in w.find_all(s.main, "label") if (a.name or "").startswith("Документ")]
    return labels[0] if labels else None


def name_row(grid):
    for r in range(grid.rows):
        if grid.text(r, 0) == "Наименование":
            return r
    raise AssertionError(f"no row Наименование: {grid.column_texts(0)}")


def run(s):
    ini = s.ini_path()
    os.makedirs(os.path.dirname(ini), exist_ok=True)
    with open(ini, "wb") as f:
        f.write(b"[Main]\r\n")
    docs = os.path.join(s.root, "SM_R", "RAB", "DOC")
    before = set(os.listdir(docs))
    s.start_host(HOST, HOST_CAPTION, ini, docs)

    with s.step("landscape and a width typed as a formula"):
        s.click(w.find(s.main, "push button", FORM))
        dialog = s.window(DIALOG)
        assert not w.find_all(dialog, "page tab", "Концовка"), "the form registered no ending parameter"
        s.click(w.find(dialog, "page tab", "Столбцы"))
        wide = w.find(dialog, "radio button", "Широкая")
        assert not w.checked(wide), "the form starts in portrait"
        s.click(wide)
        w.wait_until(lambda: w.checked(wide), 5, "Широкая chosen")
        grid = w.Grid(w.find(dialog, "table", "Ширина"))
        row = name_row(grid)
        assert grid.text(row, 1) == "8", grid.column_texts(1)
        s.click(grid.cell(row, 1))
        s.type("2*4,5")
        s.key("Return")
        w.wait_until(lambda: grid.text(row, 1) == "9", 5, lambda: f"the width 9 (shown {grid.text(row, 1)!r})")
        s.click(w.find(dialog, "check box", "Использовать по умолчанию"))
        s.click(w.find(dialog, "push button", "Выпустить"))
        s.no_window(DIALOG)
        shown = w.wait_until(lambda: shown_document(s) if shown_document(s) != "Документ" else None, 20,
                             "the document named")
        assert shown.startswith("Документ: "), shown
        path = shown[len("Документ: "):]
        assert os.path.dirname(path) == docs and set(os.listdir(docs)) - before == {os.path.basename(path)}, path
        ini_file = s.ini()
        assert ini_file.get(SECTION, "OrientLandScape") == "1", ini_file.sections
        assert ini_file.get(SECTION, "OrientPortrait") == "0", ini_file.sections
        assert ini_file.get(SECTION, "ColNameA4LS") == "9.000000", ini_file.sections
        assert ini_file.get(SECTION, "ColNameA4PT") == "8.000000", "the portrait width stays"

    with s.step("the document read by LibreOffice"):
        layout = office_layout(path)
        width, height, columns = layout
        assert width > height, f"a landscape page: {width:.2f} x {height:.2f} cm"
        assert abs(width - 29.7) < 0.05 and abs(height - 21.0) < 0.05, (width, height)
        # 9 cm is 5102 twips; LibreOffice keeps the column as a share of its table
        assert any(abs(c - 9.0) < 0.02 for c in columns), columns

    with s.step("the next run shows the kept values"):
        s.click(w.find(s.main, "push button", FORM))
        dialog = s.window(DIALOG)
        s.click(w.find(dialog, "page tab", "Лист"))
        w.wait_until(lambda: w.checked(w.find(dialog, "radio button", "Широкая")), 5, "Широкая kept")
        s.click(w.find(dialog, "page tab", "Столбцы"))
        grid = w.Grid(w.find(dialog, "table", "Ширина"))
        w.wait_until(lambda: grid.text(name_row(grid), 1) == "9", 5, "the width 9 kept")
        s.click(w.find(dialog, "push button", "Отменить"))
        s.no_window(DIALOG)
        w.wait_until(lambda: shown_document(s) == "Документ не выпущен", 10, "no document")
        assert len(set(os.listdir(docs)) - before) == 1, os.listdir(docs)
