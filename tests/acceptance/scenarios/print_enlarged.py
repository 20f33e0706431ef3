"""Выпуск > "Выпуск укрупненных нормативов" > "Ресурсная модель" on demo base G:
"Принять" in "Параметры для печати сборников" before a choice is refused with
"Не выбрано оглавление!"; the category "Укрупненные нормативы" chosen through
"Выбор оглавления >>" in the contents chooser "Оглавление", then "Принять": the
collection SbornikEnlarge_<hex>.rtf is in SM_R/RAB/DOC, and LibreOffice reads in
it the code of every enlarged norm of the base (ZEN/o_poz.dbf
read with python3-dbfread, printed without its letter) and the captions of the
norm blocks, the labour block's heading and the carriage line Ж1-0003 under its code. Then "НЦС" starts from the choice kept ("Принять" at once) and writes
SbornikEnlarge2_<hex>.rtf with the price column's header. "Ресурсная модель" and "НЦС" are
compared whole with the base's tables in the region of the opening (documents.py). The base is not written."""

import glob
import os

import basefiles
import documents
import steps
import window as w

MENU = ("Выпуск", "Выпуск укрупненных нормативов")
DIALOG = "Параметры для печати сборников"
CHOOSER = "Оглавление"
CATEGORY = "Укрупненные нормативы"


def enlarged_codes(folder):
    """The display codes of the base's enlarged norms of the main row, in key order."""
    rows = basefiles.live_records(basefiles.table_path(folder, "ZEN/o_poz.dbf"))
    first = "А".encode("cp866")
    keys = sorted(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] for r in rows
                  if r["TIP"].decode("cp866") in ("У", "у") and r["ROST"] == first)
    return [basefiles.norm_code_g(k) for k in keys]


def written(docs, pattern):
    """The one document of the pattern once it is written whole."""
    found = glob.glob(os.path.join(docs, pattern))
    if len(found) != 1:
        return None
    with open(found[0], "rb") as f:
        data = f.read()
    return found[0] if data.rstrip().endswith(b"}") else None


def opened_box(s, name, item):
    # The desktop may have no program for RTF: its box names the document.
    try:
        box = steps.box(s, name, caption=steps.command_caption(item), timeout=5)
    except AssertionError:
        box = None
    if box is not None:
        steps.answer(s, box, "Ok")


def run(s):
    folder = s.base_folder("G")
    steps.open_base(s)
    pristine = basefiles.tables(folder)
    docs = os.path.join(s.root, "SM_R", "RAB", "DOC")
    codes = enlarged_codes(folder)
    assert len(codes) > 1, codes

    with s.step("no contents chosen yet"):
        s.menu(*MENU, "Ресурсная модель")
        dialog = s.window(DIALOG)
        s.click(w.find(dialog, "push button", "Принять"))
        refusal = steps.box(s, "Не выбрано оглавление!", caption=DIALOG)
        steps.answer(s, refusal, "Ok")
        assert s.window(DIALOG) is not None

    with s.step("the category chosen"):
        s.click(w.find(dialog, "push button", "Выбор оглавления >>"))
        chooser = s.window(CHOOSER)
        tree = w.find(chooser, "tree", "Сборники")
        grid = w.Grid(tree)
        w.wait_until(lambda: grid.rows > 0, 10, "nodes in the contents chooser")
        names = grid.column_texts(0, 40)
        assert CATEGORY in names, names
        s.click(grid.cell(names.index(CATEGORY), 0))
        s.click(w.find(chooser, "push button", "Принять"))
        s.no_window(CHOOSER)
        panel = w.wait_until(lambda: next((l for l in w.find_all(dialog, "label")
                                           if CATEGORY in (w.text_of(l) or "")), None), 10, "the choice shown")
        assert panel is not None

    with s.step("Ресурсная модель written"):
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(DIALOG)
        steps.form_parameters(s)
        document = w.wait_until(lambda: written(docs, "SbornikEnlarge_*.rtf"), 120, "the document in RAB/DOC")
        opened_box(s, os.path.basename(document), "Ресурсная модель")

    with s.step("НЦС from the choice kept"):
        s.menu(*MENU, "НЦС")
        dialog = s.window(DIALOG)
        assert any(CATEGORY in (w.text_of(l) or "") for l in w.find_all(dialog, "label")), "the choice kept"
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(DIALOG)
        steps.form_parameters(s)
        second = w.wait_until(lambda: written(docs, "SbornikEnlarge2_*.rtf"), 120, "the list in RAB/DOC")
        opened_box(s, os.path.basename(second), "НЦС")
        assert basefiles.tables(folder) == pristine, "the base was written"

    with s.step("the two documents as LibreOffice reads them"):
        read = documents.flat([document, second])
        text = documents.plain_text(read[document])
        at = 0
        for code in codes:
            at = text.find(code[1:], at)
            assert at >= 0, f"the norm {code[1:]} is not in the document (in order)"
        for caption in ("Наименование элемента затрат", "Оплата труда рабочих-строителей",
                        "Всего, прямые затраты", "Всего с лимитированными затратами",
                        "ЗАТРАТЫ ТРУДА РАБОЧИХ-СТРОИТЕЛЕЙ"):
            assert caption in text, caption
        # The resources under their codes as ZEN/r_poz_c.dbf holds them, the
        # carriage of materials among them.
        assert "Ж1-0003" in text, "the carriage line Ж1-0003"
        text = documents.plain_text(read[second])
        assert "Нормативные цены строительства на" in text
        assert codes[0][1:] in text, codes[0]
    with s.step("Ресурсная модель and НЦС against the base"):
        documents.check_against_base(s, folder, [(document, (basefiles.first_region(folder),)),
                                                 (second, (basefiles.first_region(folder),))], read)
    steps.quit_program(s)
