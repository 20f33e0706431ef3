"""Выпуск > "Выпуск индексов по существующему индексно-ценовому файлу": the
short form, the four extended forms and "Настраиваемая форма..." of index files
of the matching kinds, each chosen in the file dialog and written into
SM_R/RAB/DOC under its own name; the desktop having no program for RTF, a box
names each document. LibreOffice reads in each the heads of
its layout and the file's codes, with the averages of the extended forms."""

import os

import documents
import steps
import window as w
from index_files import index_file, question_box

VYPUSK = "Выпуск"
PRINT = "Выпуск индексов по существующему индексно-ценовому файлу"
LARGE = "Расширенная форма"
OPEN = "Открыть"
EACH = "Индексы по каждой единичной позиции"


def print_form(s, items, path, prefix):
    before = steps.documents(s)
    s.menu(VYPUSK, PRINT, *items)
    steps.file_dialog(s, OPEN, path)
    question_box(s, "Не найдена программа для открытия файла:")
    s.key("Return")
    w.wait_until(lambda: [d for d in steps.documents(s) if d not in before and not d.startswith("~")], 10,
                 lambda: f"a new document in RAB/DOC (there are {steps.documents(s)})")
    new = [d for d in steps.documents(s) if d not in before and not d.startswith("~")]
    assert len(new) == 1 and new[0].startswith(prefix + "_") and new[0].endswith(".rtf"), new
    return os.path.join(s.root, "SM_R", "RAB", "DOC", new[0])


def run(s):
    folder = os.path.join(s.root, "IND")
    os.makedirs(folder)
    each = index_file(folder, "ind_e.dbf", EACH, [("Е01-01-001-01", "1.20"), ("Е01-01-001-02", "1.40")])
    contents = index_file(folder, "ind_o.dbf", "Средние индексы по оглавлению", [("Е01-01-001-01...Е01-01-001-05", "1.30")])
    collections = index_file(folder, "ind_s.dbf", "Средние индексы по сборнику", [("Е01", "1.10"), ("Е02", "1.50")])
    tables = index_file(folder, "ind_t.dbf", "Средние индексы по таблице", [("Е01-01", "1.10")])
    steps.open_base(s)
    # index_file writes IND_2, IND_3, IND_5 as "1.00": every average is 1.00. Its files have no
    # section headings, so the contents layout prints no column heads (they follow a heading).
    forms = [
        ("short form", ["Краткая форма"], each, "ind", ["Шифр расценки", "Е01-01-001-01", "Е01-01-001-02"]),
        ("by contents", [LARGE, "По оглавлению"], contents, "ind_o",
         ["Е01-01-001-01...Е01-01-001-05", "Позиция", "На весь комплекс работ", "1.00"]),
        ("by collection", [LARGE, "По сборнику"], collections, "ind_s",
         ["Номер сборника", "Строительные работы", "Сборник - 01", "Сборник - 02", "1.30",
          "Итого по сборникам среднее значение"]),
        ("by table", [LARGE, "По таблице"], tables, "ind_t", ["1", "Е01-01", "Позиция", "На весь комплекс работ"]),
        ("each position", [LARGE, "По единичной позиции"], each, "ind_e",
         ["Е01-01-001-01", "Е01-01-001-02", "На весь комплекс работ"]),
        ("custom form", ["Настраиваемая форма..."], each, "NB_ind",
         ["Индексы изменения сметной стоимости", "Е01-01-001-01", "1.40"]),
    ]
    printed = []
    for what, items, path, prefix, texts in forms:
        with s.step(what):
            printed.append(print_form(s, items, path, prefix))
    with s.step("the documents as LibreOffice reads them"):
        read = documents.office_texts(printed)
        for document, (_, _, _, prefix, texts) in zip(printed, forms):
            lines = [line.strip() for line in read[document].splitlines()]
            for t in texts:
                assert t in lines, f"{t!r} not a line of {prefix}: {[l for l in lines if l][:40]}"
    steps.quit_program(s)
