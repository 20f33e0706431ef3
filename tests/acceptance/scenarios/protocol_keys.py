"""Ctrl+Shift+P and Ctrl+\\ show the text protocol (Kalmora/protocol.txt) in the
window "Протокол" with a Russian keyboard layout: the keys are taken by their
place, so the key P, which gives "з" in that layout, works as well."""

import os

import steps

PROTOCOL = "Протокол"
LINE = "1: Код Е01-01-001-01 для проверки"


def run(s):
    folder = os.path.join(s.bin, "Kalmora")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "protocol.txt"), "wb") as f:
        f.write(("Протокол проверки\r\n\r\n" + LINE + "\r\n").encode("cp1251"))
    s.start()
    steps.accept_user(s)
    steps.choose_base(s)
    steps.choose_rayon(s)
    steps.machines_collection(s)
    positions = steps.positions(s)
    s.click(positions.cell(0, 1))
    s.desktop.keyboard_layout("ru")

    # Cyrillic_ze is the key P of the Russian layout.
    for keys in ("ctrl+shift+Cyrillic_ze", "ctrl+backslash"):
        with s.step(keys):
            s.key(keys)
            s.window(PROTOCOL)
            s.key("Escape")
            s.no_window(PROTOCOL)
