"""Действия > Поля базы данных > "Сравнение значений полей..." on demo base G:
two planted tables with the position key (the key of Е01-01-001-01 worked by
hand from the table of printable codes in docs/FORMATS.md), one NAME that
differs; both chosen through the file dialogs, "Сравнить": the protocol
window shows the line naming the code and the field."""

import os

import basefiles
import steps
import window as w

ITEM = ("Действия", "Поля базы данных", "Сравнение значений полей...")
TITLE = "Сравнение значений полей"
PROTOCOL = "Протокол"
KEY = bytes([0x85, 0x11, 0x11, 0x56, 0x56, 0x55, 0x31, 0x11, 0x56, 0x20])
LINE = "1: Код Е01-01-001-01 имеет отличие в поле NAME"


def plant(path, name):
    row = {"TIP": KEY[0:1].decode("cp866"), "SBOR": KEY[1:4].decode("cp866"), "TABL": KEY[4:7].decode("cp866"),
           "POZ": KEY[7:10].decode("cp866"), "NAME": name}
    basefiles.write_table(path, [("TIP", 1), ("SBOR", 3), ("TABL", 3), ("POZ", 3), ("NAME", 10)], [row])


def run(s):
    first, second = os.path.join(s.root, "first.dbf"), os.path.join(s.root, "second.dbf")
    plant(first, "one")
    plant(second, "other")
    steps.open_base(s)
    with s.step("the command"):
        s.menu(*ITEM)
        dialog = s.window(TITLE)
    with s.step("the files"):
        s.click(w.find(dialog, "push button", "Первый файл >>"))
        steps.file_dialog(s, "Открыть", first)
        s.click(w.find(dialog, "push button", "Второй файл >>"))
        steps.file_dialog(s, "Открыть", second)
        ok = w.find(dialog, "push button", "Сравнить")
        w.wait_until(lambda: w.enabled(ok), 5, "Сравнить enabled")
    with s.step("compared"):
        s.click(ok)
        window = s.window(PROTOCOL)
        text = w.find(window, "text", "Текст протокола")
        w.wait_until(lambda: LINE in (w.text_of(text) or ""), 10, lambda: f"{LINE!r} in {w.text_of(text)!r}")
        s.key("Escape")
        s.no_window(PROTOCOL)
    with s.step("closed"):
        s.key("Escape")
        s.no_window(TITLE)
    steps.quit_program(s)
