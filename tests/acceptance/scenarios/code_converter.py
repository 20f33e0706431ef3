"""Сервис > "Конвертор кодов..." on demo base G: "Е01-01-001-01" typed and
"<< Преобразовать": the OEM/DOS boxes read the stored parts (the letter Е;
the key bytes worked out by hand from the table of printable codes in
docs/FORMATS.md); the file saved holds the code and both TSTP texts in 1251
with CR LF."""

import os

import steps
import window as w

TITLE = "Конвертор кодов"
KEY = bytes([0x85, 0x11, 0x11, 0x56, 0x56, 0x55, 0x31, 0x11, 0x56, 0x20])


def run(s):
    steps.open_base(s)
    target = os.path.join(s.root, "code.txt")
    with s.step("Сервис > Конвертор кодов..."):
        s.menu("Сервис", "Конвертор кодов...")
        dialog = s.window(TITLE)
    with s.step("the code split"):
        steps.type_into(s, w.find(dialog, "text", "Код"), "Е01-01-001-01")
        s.click(w.find(dialog, "push button", "<< Преобразовать"))
        tip = w.find(dialog, "text", "TIP: OEM/DOS")
        w.wait_until(lambda: w.text_of(tip) == "Е", 10, lambda: f"the letter in OEM ({w.text_of(tip)!r})")
    with s.step("saved"):
        s.click(w.find(dialog, "push button", "Сохранить в файл"))
        steps.file_dialog(s, "Сохранение результатов поиска в файл", target)
        expected = "Код: Е01-01-001-01\r\nWin: ".encode("cp1251") + KEY + b"\r\nDOS: " + KEY + b"\r\n"
        w.wait_until(lambda: os.path.exists(target) and open(target, "rb").read() == expected, 10,
                     lambda: f"the file ({open(target, 'rb').read() if os.path.exists(target) else None!r})")
    with s.step("closed"):
        s.key("Escape")
        s.no_window(TITLE)
    steps.quit_program(s)
