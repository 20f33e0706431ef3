"""Files of current price indices issued and compared from the menu "Выпуск": two files chosen in
the comparison dialog with its buttons and the file dialog, the tolerance typed, the print box
unticked, and the numbered protocol shown, then with the print box ticked the comparison document
written into SM_R/RAB/DOC by the report library in place of the protocol; the instruction shipped with the program (HTML) is handed to the desktop, which here names it in a box as it has no program for it; the short form of a file written into SM_R/RAB/DOC,
and, the desktop having no program for RTF, a box naming the written file, which stays and which
LibreOffice reads with its heading row;
the extended form "По сборнику" of a file made by table asks first, and No writes nothing."""

import os

import basefiles
import documents
import steps
import window as w
from harness import MAIN_CAPTION

VYPUSK = "Выпуск"
PRINT = "Выпуск индексов по существующему индексно-ценовому файлу"
COMPARE = "Сравнение двух индексных файлов..."
DIALOG = "Сравнение двух индексных файлов"
OPEN = "Открыть"

FIELDS = [("VID", 1), ("NORM", 50), ("RAYON", 10), ("NAIM", 254)] + \
         [(f"IND_{n}", 20) for n in range(1, 7)] + \
         [(name, 10) for name in ("NAKL", "PLAN", "NUM", "VAR", "VID_NR", "VID_SP")]


def index_file(folder, name, kind, rows):
    """An index file: its kind heading, then "i" rows of (code, IND_1)."""
    records = [{"VID": "r", "NAIM": kind}]
    records += [{"VID": "i", "NORM": code, "RAYON": "01", "NAIM": "Позиция", "IND_1": value,
                 "IND_2": "1.00", "IND_3": "1.00", "IND_4": "1.00", "IND_5": "1.00"} for code, value in rows]
    path = os.path.join(folder, name)
    basefiles.write_table(path, FIELDS, records)
    return path


def choose_file(s, button, path):
    """The file dialog of the button: the path typed into its name box, Enter."""
    s.click(button)
    steps.file_dialog(s, OPEN, path)


def question_box(s, text):
    """The program's box whose text contains `text`."""
    def box():
        for a in w.children(s.app):
            if w.showing(a) and not (w.role(a) == "frame" and a.name.startswith(MAIN_CAPTION)):
                if w.find_all(a, "label", predicate=lambda l: text in (l.name or ""), showing_only=True):
                    return a
        return None
    return w.wait_until(box, 10, f"the box {text!r}")


def run(s):
    folder = os.path.join(s.root, "IND")
    os.makedirs(folder)
    checked = index_file(folder, "ind_2304.dbf", "Индексы по каждой единичной позиции",
                         [("Е01-01-001-01", "1.20"), ("Е01-01-001-02", "1.25")])
    reference = index_file(folder, "ind_2303.dbf", "Индексы по каждой единичной позиции",
                           [("Е01-01-001-01", "1.50"), ("Е01-01-001-02", "1.21")])
    by_table = index_file(folder, "ind_t.dbf", "Средние индексы по таблице", [("Е01-01", "1.10")])
    files = {p: open(p, "rb").read() for p in (checked, reference, by_table)}
    steps.open_base(s)

    with s.step("comparison dialog"):
        s.menu(VYPUSK, COMPARE)
        dialog = s.window(DIALOG)
        choose_file(s, w.find(dialog, "push button", "Проверяемый индексный файл >>"), checked)
        choose_file(s, w.find(dialog, "push button", "Эталонный индексный файл >>"), reference)
        s.click(w.labelled_by(dialog, "Процент расхождения значений индексов:"))
        s.key("ctrl+a")
        s.type("5")
        box = w.find(dialog, "check box", "Печать выходной формы")
        if w.checked(box):
            s.click(box)
            w.wait_until(lambda: not w.checked(box), 5, "the print box unticked")
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(DIALOG)

    with s.step("protocol"):
        s.window("Протокол")
        text = open(os.path.join(s.bin, "Kalmora", "protocol.txt"), "rb").read().decode("cp1251")
        assert "Процент расхождения значений индексов: 5%." in text, text
        assert "1: Код Е01-01-001-01 имеет разные индексы IND_1\r\n" in text, text
        assert "2:" not in text, "1.25 lies within 5 % of 1.21"
        ini = s.ini()
        assert ini.get("CompareFileIndexses", "aProcent") == "5", ini.sections
        assert ini.flag("CompareFileIndexses", "bPrintForma") is False, ini.sections
        s.key("Escape")
        s.no_window("Протокол")

    with s.step("comparison with the form through the report library"):
        before = steps.documents(s)
        s.menu(VYPUSK, COMPARE)
        dialog = s.window(DIALOG)
        box = w.find(dialog, "check box", "Печать выходной формы")
        assert not w.checked(box), "the dialog shows the choices of the last run"
        s.click(box)
        w.wait_until(lambda: w.checked(box), 5, "the print box ticked")
        s.click(w.find(dialog, "push button", "Принять"))
        # The desktop has no program for RTF: the written document is named,
        # under the command's caption (the dialog's too).
        opened = question_box(s, "Не найдена программа для открытия файла:")
        assert opened.name == DIALOG, opened.name
        s.key("Return")
        s.no_window(DIALOG)
        # The action's own file goes once the run is over: one document stays.
        w.wait_until(lambda: len(steps.documents(s)) == len(before) + 1, 10,
                     lambda: f"one new document in RAB/DOC (there are {steps.documents(s)})")
        new = [d for d in steps.documents(s) if d not in before]
        assert new[0].startswith("NBIndCompare_") and new[0].endswith(".rtf"), new
        # The document stands in for the protocol.
        s.no_window("Протокол")

    with s.step("the instruction"):
        # Shipped with the program as HTML; this desktop has no program for it.
        doc = os.path.join(s.bin, "Kalmora", "DOC", "Инструкция по расчету текущих индексов.html")
        assert os.path.isfile(doc), doc
        s.menu(VYPUSK, "Инструкция по расчету текущих индексов")
        question_box(s, "Инструкция по расчету текущих индексов.html")
        s.key("Return")

    with s.step("short form"):
        s.menu(VYPUSK, PRINT, "Краткая форма")
        before = steps.documents(s)
        steps.file_dialog(s, OPEN, checked)
        w.wait_until(lambda: len(steps.documents(s)) == len(before) + 1, 10,
                     lambda: f"a new document in RAB/DOC (there are {steps.documents(s)})")
        new = [d for d in steps.documents(s) if d not in before]
        assert new[0].startswith("ind_") and new[0].endswith(".rtf"), new

    with s.step("no program for the document"):
        # The desktop has no program for RTF: a box names the written file, which stays.
        written = os.path.join(s.root, "SM_R", "RAB", "DOC", new[0])
        box = question_box(s, "Не найдена программа для открытия файла:")
        text = " ".join(w.text_of(label) or "" for label in w.find_all(box, "label", showing_only=True))
        assert written in text, f"the box does not name {written}: {text!r}"
        s.key("Return")
        w.wait_until(lambda: not w.showing(box), 5, "the box closed")
        assert os.path.isfile(written), f"{written} is gone"
        text = documents.office_texts([written])[written]
        # Three groups a line (one region: no region column), the two header rows.
        heading = ["Шифр расценки", "Индекс"] * 3 + ["эксплуатация машин и механизмов", "стоимость материалов"] * 3
        lines = [line.strip() for line in text.splitlines() if line.strip()]
        assert lines[:len(heading)] == heading, f"no heading rows in {lines[:12]}"

    with s.step("by collection, No"):
        before = steps.documents(s)
        s.menu(VYPUSK, PRINT, "Расширенная форма", "По сборнику")
        steps.file_dialog(s, OPEN, by_table)
        box = question_box(s, "не по среднему индексу для сборника")
        s.key("Escape")
        w.wait_until(lambda: not w.showing(box), 5, "the question answered")
        steps.settle(1)
        assert steps.documents(s) == before, steps.documents(s)

    for path, data in files.items():
        assert open(path, "rb").read() == data, f"{path} was written"
