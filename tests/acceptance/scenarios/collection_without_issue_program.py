"""The first collection of unit rates of demo base G printed as the RTF form
"SbornikWRazdWithoutB8" ("Сборник без программы выпуска" of the host report-forms): "Отменить"
in its "Параметры формы" writes nothing; "Выпустить" writes sbornik.rtf into SM_R/RAB/DOC, and
with "Использовать по умолчанию" keeps the form's settings in the section "CtOutFrmSborWithRazd_2". LibreOffice
reads in the document every norm of the collection with its code and name merged down over one
row per region, the regions' codes in the zones column in region order, and the direct costs of
each region as worked out from the base's tables with python3-dbfread (the model of
unit_rate_workbook.py: C2 + C3 + C5 of ZEN/z_poz_e.dbf, two decimals with a comma, empty for 0)."""

import os

import documents
import window as w
from unit_rate_workbook import collection

HOST = "kalmora-report-forms"
HOST_CAPTION = "Формы отчетов"
BUTTON = "Сборник без программы выпуска"
DIALOG = 'Параметры формы "Сборник"'
SECTION = "CtOutFrmSborWithRazd_2"


def shown_document(s):
    labels = [a.name for a in w.find_all(s.main, "label") if (a.name or "").startswith("Документ")]
    return labels[0] if labels else None


def office_rows(path):
    """The table rows of the document as LibreOffice reads it: per row a list of
    (text, rows spanned, covered)."""
    return documents.table_rows(documents.read_back([path])[0])


def price(value):
    return "" if round(value, 2) == 0 else f"{value:.2f}".replace(".", ",")


def printed_code(code):
    return code[1:] if code and not code[0].isdigit() else code


def run(s):
    ini = s.ini_path()
    os.makedirs(os.path.dirname(ini), exist_ok=True)
    with open(ini, "wb") as f:
        f.write(b"[Main]\r\n")
    docs = os.path.join(s.root, "SM_R", "RAB", "DOC")
    base = os.path.join(s.root, "NB", "DEMO_G")
    regions, elements = collection(base)
    norms = [n for kind, e in elements if kind == "table" for n in e["norms"]]
    assert len(regions) == 6 and len(norms) > 20, (regions, len(norms))
    s.start_host(HOST, HOST_CAPTION, ini, docs, base)
    document = os.path.join(docs, "sbornik.rtf")

    with s.step("Отменить writes nothing"):
        s.click(w.find(s.main, "push button", BUTTON))
        dialog = s.window(DIALOG)
        s.click(w.find(dialog, "push button", "Отменить"))
        s.no_window(DIALOG)
        w.wait_until(lambda: shown_document(s) == "Документ не выпущен", 10, "no document")
        assert not os.path.exists(document), document

    with s.step("Выпустить writes the collection"):
        s.click(w.find(s.main, "push button", BUTTON))
        dialog = s.window(DIALOG)
        s.click(w.find(dialog, "check box", "Использовать по умолчанию"))
        s.click(w.find(dialog, "push button", "Выпустить"))
        s.no_window(DIALOG)
        shown = w.wait_until(lambda: shown_document(s) if shown_document(s) != "Документ" else None, 60,
                             "the document named")
        assert shown == "Документ: " + document, shown
        assert os.path.getsize(document) > 0
        kept = s.ini().sections.get(SECTION.lower(), {})
        # six regions: the zones column is there
        assert kept.get("02a_zonesa4pt") == "1.500000", kept

    with s.step("every norm, its zone rows and prices as LibreOffice reads them"):
        rows = office_rows(document)
        at = 0
        for code, name, values in norms:
            want = printed_code(code)
            while at < len(rows) and not (rows[at] and rows[at][0][0] == want):
                at += 1
            assert at < len(rows), f"the norm {want} is not in the document (in order)"
            first = rows[at]
            assert first[0][1] == "6", (want, first[0])
            # blanks compared apart: LibreOffice splits runs of them into elements
            assert first[1][0].replace(" ", "") == name.replace("<", '"').replace(">", '"').replace(
                "\t", "").replace(" ", ""), (want, first[1][0], name)
            for k in range(6):
                row = [c for c in rows[at + k] if not c[2]]
                # after the covered code and name: zone, then direct costs
                texts = [c[0] for c in row]
                zone = regions[k][0]
                assert zone in texts, (want, k, texts)
                i = texts.index(zone)
                assert texts[i + 1] == price(values[k][0]), (want, zone, texts, values[k][0])
            at += 6
