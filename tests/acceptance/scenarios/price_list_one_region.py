"""The price list "Forma1" of a materials collection for one region after "Выпуск сборников
ресурсов": the release by contents without a contents node is refused with "Не выбрано
оглавление!" and nothing is written; the current collection with the codes as stored is
released (the setting of the codes kept for the release command), the section [PrintSbornik] written, the parameter dialog passed and the document, in
SM_R/RAB/DOC, read by LibreOffice: the heading, then code, name, unit, mass and
the release and estimate prices "1 000,00" and "1 234,50"."""

import os

import steps
import window as w
from price_list_regions import HOST, HOST_CAPTION, cells, converted, shown_document

OPTIONS = 'Выпуск сборника: С-1 "Материалы"'
DIALOG = 'Параметры формы "Сборник"'


def run(s):
    ini = s.ini_path()
    os.makedirs(os.path.dirname(ini), exist_ok=True)
    with open(ini, "wb") as f:
        f.write(b"[Main]\r\n")
    docs = os.path.join(s.root, "SM_R", "RAB", "DOC")
    before = set(os.listdir(docs))
    s.start_host(HOST, HOST_CAPTION, ini, docs, s.base_folder("G"))

    with s.step("the release by contents without a node"):
        s.click(w.find(s.main, "push button", "Выпуск сборника ресурсов"))
        options = s.window(OPTIONS)
        current = w.find(options, "radio button", "Выпуск текущего сборника:")
        assert w.checked(current), "an empty settings file gives the current collection"
        gesn = w.find(options, "check box", "Выводить шифры в альтернативной кодировке")
        assert w.checked(gesn)
        s.click(w.find(options, "radio button", "Выпуск ресурсов по оглавлению"))
        s.click(w.find(options, "push button", "Выпуск"))
        steps.answer(s, steps.box(s, "Не выбрано оглавление!"), "Ok")
        assert "PrintSbornik" not in s.ini().sections, "nothing written before the check"

    with s.step("the current collection released"):
        s.click(current)
        w.wait_until(lambda: w.checked(current), 5, "the current collection chosen")
        s.click(gesn)
        w.wait_until(lambda: not w.checked(gesn), 5, "the codes as stored")
        s.click(w.find(options, "push button", "Выпуск"))
        s.no_window(OPTIONS)
        dialog = s.window(DIALOG)
        s.click(w.find(dialog, "push button", "Выпустить"))
        s.no_window(DIALOG)
        shown = w.wait_until(lambda: shown_document(s) if shown_document(s) != "Документ" else None, 30,
                             "the document named")
        assert shown.startswith("Документ: "), shown
        path = shown[len("Документ: "):]
        assert set(os.listdir(docs)) - before == {os.path.basename(path)}, os.listdir(docs)
        ini_file = s.ini()
        assert ini_file.get("PrintSbornik", "VidPrint") == "0", ini_file.sections
        assert ini_file.get("PrintSbornik", "KodGESN") == "0", ini_file.sections

    with s.step("the document read by LibreOffice"):
        root = converted(path, "fodt")
        texts = [c[0] for c in cells(root)]
        heading = [t for t in texts if t.endswith("Раздел 1. Материалы для общестроительных работ")]
        assert heading, texts[:20]
        at = texts.index("Бетон тяжелый, класс B15")
        # the form prints codes by its own parameter "UseGESNKodes" (on): the letter left out
        assert texts[at - 1] == "101-0001", texts[at - 2:at + 5]
        assert texts[at + 1:at + 5] == ["м3", "2400", "1 000,00", "1 234,50"], texts[at - 2:at + 6]
