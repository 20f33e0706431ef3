"""Пр&оверка > "Проверка ресурсов отсутствующих в печатном  сборнике (MS Word)" on
demo base G: the machines' collection of tests/checks/fixtures chosen through
"Выбор" (its folder's other document listed unticked), "Обработка" over column
1 of the tables "Код"; the workbook lists every machine of the base but the
five the document names, read back by an XML parser; "Выход" closes the
window. The base is not written."""

import glob
import os
import re
import shutil
import tempfile
import zipfile
import xml.etree.ElementTree as ET

import basefiles
import steps
import window as w

ITEM = ("Проверка", "Проверка ресурсов отсутствующих в печатном  сборнике (MS Word)")
CAPTION = "Ресурсы нормативной базы отсутствующие в печатном варианте"
FIXTURES = os.path.join(os.path.dirname(__file__), "..", "..", "checks", "fixtures")
NAMED = {"Х91-0001", "Х91-0002", "Х91-0003", "Х91-0004", "Х91-0009"}
NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}


def column_a(path):
    """The texts of column A of the first sheet, row by row."""
    with zipfile.ZipFile(path) as z:
        names = z.namelist()
        shared = []
        if "xl/sharedStrings.xml" in names:
            for si in ET.fromstring(z.read("xl/sharedStrings.xml")).findall("m:si", NS):
                shared.append("".join(t.text or "" for t in si.iter("{%s}t" % NS["m"])))
        sheet = ET.fromstring(z.read("xl/worksheets/sheet1.xml"))
    out = []
    for c in sheet.iter("{%s}c" % NS["m"]):
        if not re.fullmatch(r"A\d+", c.get("r", "")):
            continue
        if c.get("t") == "s":
            out.append(shared[int(c.find("m:v", NS).text)])
        elif c.get("t") == "inlineStr":
            out.append("".join(t.text or "" for t in c.iter("{%s}t" % NS["m"])))
        else:
            v = c.find("m:v", NS)
            out.append(v.text if v is not None else "")
    return out


def run(s):
    folder = s.base_folder("G")
    docs = os.path.join(s.root, "Документы")
    os.makedirs(docs)
    for name in ("machines.rtf", "materials.rtf"):
        shutil.copy(os.path.join(FIXTURES, name), docs)
    machines = sum(1 for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/o_poz.dbf"))
                   if basefiles.oem(r["TIP"]) == "Х" and basefiles.oem(r["ROST"]) == "А")
    before = set(glob.glob(os.path.join(tempfile.gettempdir(), "kalmora-*", "*.xlsx")))
    steps.open_base(s)
    planted = basefiles.tables(folder)

    with s.step("the documents chosen"):
        s.menu(*ITEM)
        window = s.window(CAPTION)
        s.click(w.find(window, "push button", "Выбор"))
        steps.file_dialog(s, "Открыть", os.path.join(docs, "machines.rtf"))
        files = w.find(window, "list", "Исходные файлы Microsoft Word:")
        items = w.wait_until(lambda: w.find_all(files, "list item", into_items=True) or None, 5, "the documents listed")
        names = [a.name for a in items]
        assert names == [os.path.join(docs, "machines.rtf"), os.path.join(docs, "materials.rtf")], names
        assert [w.checked(a) for a in items] == [True, False], [w.checked(a) for a in items]
    with s.step("the run"):
        s.click(w.find(window, "push button", "Обработка"))

        def done():
            """The box naming the workbook when no program showed it, or the status of the end."""
            for a in w.children(s.app):
                if w.showing(a) and any("Не удалось открыть книгу" in (w.text_of(label) or "")
                                        for label in w.find_all(a, "label", showing_only=True)):
                    return a
            ends = ("Обработка завершена", "Обработка не завершена")
            return next((a for a in w.find_all(window, "label", showing_only=True) if w.text_of(a) in ends), None)
        shown = w.wait_until(done, 60, "the end of the run")
        text = ""
        if w.role(shown) != "label":
            text = " ".join(w.text_of(a) or "" for a in w.find_all(shown, "label", showing_only=True))
            steps.answer(s, shown, "Ok")
        status = w.wait_until(lambda: next((a for a in w.find_all(window, "label", showing_only=True)
                                            if w.text_of(a) == "Обработка завершена"), None), 10,
                              "Обработка завершена")
        assert status is not None
        found = re.search(r"(/\S+\.xlsx)", text)
        if found:
            book = found.group(1)
        else:
            made = set(glob.glob(os.path.join(tempfile.gettempdir(), "kalmora-*", "*.xlsx"))) - before
            assert len(made) == 1, made
            book = made.pop()
        codes = column_a(book)
        assert codes[0] == "Код", codes[:3]
        assert len(codes) == 1 + machines - len(NAMED), (len(codes), machines)
        assert not NAMED & set(codes), NAMED & set(codes)
        for code in ("Х91-0005", "Х91-0006", "Х91-0007", "Х91-0008", "Х310-05001-1"):
            assert code in codes, code
        s.click(w.find(window, "push button", "Выход"))
        s.no_window(CAPTION)
    assert basefiles.tables(folder) == planted, "the base was written"
    steps.quit_program(s)
