"""A collection of unit rates printed from the files of the release program: an exchange folder of
two region files T01.txt and T02.txt (866), oglavl.txt and info.ini (1251). "Сборник из файлов
выпуска" of the host report-forms prints the first region file as the form "Sbornik" (sbornik_files.rtf)
after its "Параметры формы", "Сборник по разделам с зонами" unites the region files and prints them
in sections with the zones column as "SbornikWRazdMultiZon" (sbornik_zones.rtf). LibreOffice (when
installed) reads in the first document each norm with its code, name and prices as written in the
file, and in the second each norm's code and name merged down over its two zone rows, the zones
named by the files' numbers, each zone's direct costs, and the running head
"ОЕР-РФ-2001-1 Земляные работы Часть 1." in the page header."""

import os

import documents
import window as w

HOST = "kalmora-report-forms"
HOST_CAPTION = "Формы отчетов"
SINGLE = "Сборник из файлов выпуска"
ZONES = "Сборник по разделам с зонами"
DIALOG = 'Параметры формы "Сборник"'
STYLE = "urn:oasis:names:tc:opendocument:xmlns:style:1.0"

# Code, name, direct costs of region 1 and of region 2, workers' labour.
NORMS = [("Е01-01-001-1", "Разработка", "100.00", "110.00", "1.5"),
         ("Е01-01-001-2", "Засыпка", "200.00", "210.00", "2")]


def region_file(k):
    lines = ["K\tТАБЛИЦА Е01-01-001. Разработка грунта", "#\t\tИзмеритель: 1000 м3 грунта"]
    for code, name, p1, p2, labour in NORMS:
        lines.append(f"P\t{code}\t{name}\t1000 м3\t{p1 if k == 1 else p2}\t10.00\t80.00\t5.00\t10.00\t0\t{labour}\t0.5")
        lines.append("R\tС101-100\tРабочие\tчел.-ч\t\t\t\t\t2")
    return ("\r\n".join(lines) + "\r\n").encode("cp866")


def write_exchange(folder):
    os.makedirs(folder, exist_ok=True)
    for k in (1, 2):
        with open(os.path.join(folder, f"T0{k}.txt"), "wb") as f:
            f.write(region_file(k))
    contents = ["R Раздел 1. Земляные работы", "T Таблица Е01-01-001"] + [f"N {n[0]}" for n in NORMS]
    with open(os.path.join(folder, "oglavl.txt"), "wb") as f:
        f.write(("\r\n".join(contents) + "\r\n").encode("cp1251"))
    with open(os.path.join(folder, "info.ini"), "wb") as f:
        f.write("[Sbornik]\r\nName=Земляные работы\r\nNumber=1\r\n".encode("cp1251"))


def shown_document(s):
    labels = [a.name for a in w.find_all(s.main, "label") if (a.name or "").startswith("Документ")]
    return labels[0] if labels else None


def office_read(path):
    """(rows, page header text) as LibreOffice reads the document: per row a list of
    (text, rows spanned, covered)."""
    root = documents.read_back([path])[0]
    header = " ".join("".join(h.itertext()) for h in root.iter(f"{{{STYLE}}}header"))
    return documents.table_rows(root), header


def print_form(s, button, document):
    s.click(w.find(s.main, "push button", button))
    dialog = s.window(DIALOG)
    s.click(w.find(dialog, "push button", "Выпустить"))
    s.no_window(DIALOG)
    shown = w.wait_until(lambda: shown_document(s) if shown_document(s) != "Документ" else None, 60,
                         "the document named")
    assert shown == "Документ: " + document, shown
    assert os.path.getsize(document) > 0


def price(text):
    return text.replace(".", ",")


def run(s):
    ini = s.ini_path()
    os.makedirs(os.path.dirname(ini), exist_ok=True)
    with open(ini, "wb") as f:
        f.write(b"[Main]\r\n")
    docs = os.path.join(s.root, "SM_R", "RAB", "DOC")
    base = os.path.join(s.root, "NB", "DEMO_G")
    exchange = os.path.join(s.root, "SBOR_PRN")
    write_exchange(exchange)
    s.start_host(HOST, HOST_CAPTION, ini, docs, base, exchange)

    single = os.path.join(docs, "sbornik_files.rtf")
    with s.step("Sbornik of the first region file"):
        s.click(w.find(s.main, "push button", SINGLE))
        dialog = s.window(DIALOG)
        s.click(w.find(dialog, "push button", "Отменить"))
        s.no_window(DIALOG)
        w.wait_until(lambda: shown_document(s) == "Документ не выпущен", 10, "no document")
        assert not os.path.exists(single), single
        print_form(s, SINGLE, single)

    with s.step("Sbornik as LibreOffice reads it"):
        read = office_read(single)
        rows, _ = read
        for code, name, p1, _, labour in NORMS:
            row = next((r for r in rows if r and r[0][0] == code[1:]), None)
            assert row, f"the norm {code[1:]} is not in the document"
            # the cells a wider cell covers are left out
            texts = [c[0] for c in row if not c[2]]
            assert texts[1] == name and texts[2] == price(p1) and price(labour) in texts, texts

    zones = os.path.join(docs, "sbornik_zones.rtf")
    with s.step("SbornikWRazdMultiZon of the united files"):
        print_form(s, ZONES, zones)

    with s.step("SbornikWRazdMultiZon as LibreOffice reads it"):
        read = office_read(zones)
        rows, header = read
        assert "ОЕР-РФ-2001-1 Земляные работы Часть 1." in header, header
        for code, name, p1, p2, _ in NORMS:
            at = next((i for i, r in enumerate(rows) if r and r[0][0] == code[1:]), None)
            assert at is not None, f"the norm {code[1:]} is not in the document"
            assert rows[at][0][1] == "2" and rows[at][1][1] == "2", rows[at]
            assert rows[at][1][0] == name, rows[at]
            for k, (zone, value) in enumerate((("1", p1), ("2", p2))):
                texts = [c[0] for c in rows[at + k] if not c[2]]
                assert zone in texts, (code, k, texts)
                assert texts[texts.index(zone) + 1] == price(value), (code, zone, texts)
