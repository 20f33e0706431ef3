"""The price list of a materials collection for three regions of demo base G chosen in the region
chooser "Выбор районов": regions across, regions down and the workbook, each after its parameter dialog
"Параметры формы" and written into SM_R/RAB/DOC, where LibreOffice finds the
region names across the table, the resource cells merged down over the three region rows, and the
workbook's sheet "Материалы" with "-" for a price of zero."""

import os

import documents
import steps
import window as w

HOST = "kalmora-report-forms"
HOST_CAPTION = "Формы отчетов"
DIALOG = 'Параметры формы "Материалы"'
NS = {"table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
      "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0"}
T = f"{{{NS['table']}}}"


def converted(path, to, infilter=None):
    """The document as LibreOffice reads it (flat ODF)."""
    return documents.read_back([path], to, infilter)[0]


def cells(root):
    """(text, rows spanned, columns spanned) of every table cell, in document order."""
    out = []
    for cell in root.iter(T + "table-cell"):
        text = "".join(cell.itertext()).strip()
        out.append((text, cell.get(T + "number-rows-spanned"), cell.get(T + "number-columns-spanned")))
    return out


def shown_document(s):
    labels = [a.name for a in w.find_all(s.main, "label") if (a.name or "").startswith("Документ")]
    return labels[0] if labels else None


def print_form(s, button, docs):
    """Runs the form of the button over the regions 01, 02 and 51: the path of its document."""
    before = set(os.listdir(docs))
    s.click(w.find(s.main, "push button", button))
    chooser = s.window(steps.REGIONS_CHOOSER)
    names = [(a.name or "") for a in w.find_all(w.find(chooser, "list", "Районы"), "list item", into_items=True)]
    # rayon.dbf of demo base G: KOD_RAYON and NAIM_W of its six rows.
    assert names == ["01: Московская область", "02: Ленинградская область", "03: Тверская область",
                     "01-Т: Московская область", "02-Т: Ленинградская область", "03-Т: Тверская область"], names
    steps.choose_regions(s, ["01", "02", "01-Т"])
    dialog = s.window(DIALOG)
    s.click(w.find(dialog, "push button", "Выпустить"))
    s.no_window(DIALOG)
    shown = w.wait_until(lambda: shown_document(s) if shown_document(s) != "Документ" else None, 30,
                         "the document named")
    assert shown.startswith("Документ: "), shown
    path = shown[len("Документ: "):]
    assert os.path.dirname(path) == docs and set(os.listdir(docs)) - before == {os.path.basename(path)}, path
    return path


def run(s):
    ini = s.ini_path()
    os.makedirs(os.path.dirname(ini), exist_ok=True)
    with open(ini, "wb") as f:
        f.write(b"[Main]\r\n")
    docs = os.path.join(s.root, "SM_R", "RAB", "DOC")
    s.start_host(HOST, HOST_CAPTION, ini, docs, s.base_folder("G"))

    with s.step("regions across"):
        path = print_form(s, "Районы по горизонтали", docs)
        root = converted(path, "fodt")
        texts = [c[0] for c in cells(root)]
        title = [c for c in cells(root) if c[0] == "Цена (руб.) по районам"]
        assert title and title[0][2] == "3", title
        start = texts.index("Цена (руб.) по районам")
        assert texts[start + 1:start + 4] == ["01", "02", "01-Т"], texts[start:start + 6]
        first = texts.index("Бетон тяжелый, класс B15")
        # the estimate price above the release price; the release price of region 02 is 0
        assert texts[first + 3:first + 6] == ["1 234,50", "1 235,50", "1 236,50"], texts[first:first + 12]
        assert texts[first + 6:first + 9] == ["1 000,00", "", "1 002,00"], texts[first:first + 12]

    with s.step("regions down"):
        path = print_form(s, "Районы по вертикали", docs)
        root = converted(path, "fodt")
        if root is not None:
            found = cells(root)
            names = [c for c in found if c[0] == "Раствор цементный М100"]
            assert names and names[0][1] == "3", names
            texts = [c[0] for c in found]
            at = texts.index("Раствор цементный М100")
            assert texts[at + 1:at + 6] == ["м3", "2400", "01", "480.00", "560.25"], texts[at:at + 12]

    with s.step("the workbook"):
        path = print_form(s, "Районы в Excel", docs)
        root = converted(path, "fods", "MS Excel 2003 XML")
        if root is not None:
            sheets = [t.get(T + "name") for t in root.iter(T + "table")]
            assert sheets == ["Материалы"], sheets
            texts = [c[0] for c in cells(root)]
            assert "-" in texts, texts
            first = texts.index("Бетон тяжелый, класс B15")
            assert texts[first + 3:first + 6] == ["1 234,50", "1 235,50", "1 236,50"], texts[first:first + 12]
            title = [c for c in cells(root) if c[0] == "Цена (руб.) по районам"]
            assert title and title[0][2] == "3", title
