"""Пр&оверка > "Проверить цены ресурсов" > "Проверить наличие сметной
цены..." on demo base G whose material С101-0001 has the estimate price 0 in
every region (set in the file before the start): the materials file ticked in
"Выбор файлов", "Учет позиций" taken as it is; the text protocol shows the
heading and the numbered line of the material. The next showing offers the
materials file ticked again; Esc closes it and nothing runs. The base is not
written."""

import basefiles
import steps
import window as w

ITEM = ("Проверка", "Проверить цены ресурсов", "Проверить наличие сметной цены...")
PROTOCOL = "Протокол"
CODE = "С101-0001"
LINE = "1: С101-0001 C1=0.0"


def run(s):
    folder = s.base_folder("G")
    basefiles.zero_estimate_price(folder, CODE)
    steps.open_base(s)
    planted = basefiles.tables(folder)

    with s.step("the check of the materials file"):
        s.menu(*ITEM)
        files = s.window("Выбор файлов")
        # The first of the two "Материалы." items is z_poz_c.dbf.
        item = [a for a in w.find_all(files, "list item", into_items=True)
                if (a.name or "").startswith("Материалы.")][0]
        s.click(item)
        s.key("space")
        w.wait_until(lambda: w.checked(item), 5, "the materials file ticked")
        s.click(w.find(files, "push button", "Принять"))
        s.no_window(files.name)
        options = s.window("Учет позиций")
        s.click(w.find(options, "push button", "Принять"))
        window = s.window(PROTOCOL)
        text = w.find(window, "text", "Текст протокола")
        w.wait_until(lambda: LINE in (w.text_of(text) or ""), 10, f"{LINE!r} in the protocol")
        s.key("Escape")
        s.no_window(PROTOCOL)
    with s.step("the tick comes back"):
        s.menu(*ITEM)
        files = s.window("Выбор файлов")
        items = [a for a in w.find_all(files, "list item", into_items=True)]
        assert len(items) == 11, [a.name for a in items]
        ticked = [a.name for a in items if w.checked(a)]
        assert ticked == ["Материалы. Файл: Z_POZ_C.dbf"], ticked
        s.key("Escape")
        s.no_window(files.name)
        s.no_window("Учет позиций")
    lines = steps.protocol_lines(s)
    assert lines[:4] == ["Протокол проверки наличия сметной цены.", "", LINE, ""], lines[:5]
    assert basefiles.tables(folder) == planted, "the base was written"
    steps.quit_program(s)
