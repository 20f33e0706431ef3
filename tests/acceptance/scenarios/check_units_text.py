"""Пр&оверка > "Проверить наличие единиц измерения и уникальности
индетификатора KEI" on demo base G whose resource С101-0001 has the unit "!"
on its first row (set in the file before the start): the text protocol shows
the heading, the base and region lines and the numbered line of the
position; "Вывести протокол в текстовом виде..." shows it again. The base is
not written."""

import basefiles
import steps
import window as w

ITEM = ("Проверка", "Проверить наличие единиц измерения и уникальности индетификатора KEI")
AGAIN = ("Проверка", "Вывести протокол в текстовом виде...")
PROTOCOL = "Протокол"
CODE = "С101-0001"
LINE = "1: С101-0001 нет ед. изм."


def shown_text(s):
    window = s.window(PROTOCOL)
    text = w.find(window, "text", "Текст протокола")
    w.wait_until(lambda: LINE in (w.text_of(text) or ""), 10, f"{LINE!r} in the protocol")
    return w.text_of(text)


def run(s):
    folder = s.base_folder("G")
    key = basefiles.resource_key_g(CODE)
    first_row = "А".encode("cp866")
    basefiles.set_fields(basefiles.table_path(folder, "ZEN/o_poz.dbf"),
                         lambda r: r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] == key and r["ROST"] == first_row,
                         {"KEI": "!"})
    steps.open_base(s)
    planted = basefiles.tables(folder)

    with s.step("the check"):
        s.menu(*ITEM)
        text = shown_text(s)
        assert "Протокол проверки наличия единиц измерения и уникальности идентификатора KEI." in text, text
        assert "Нормативная база: " + steps.DEMO_G + "." in text, text
        s.key("Escape")
        s.no_window(PROTOCOL)
    lines = steps.protocol_lines(s)
    assert lines[0] == "Протокол проверки наличия единиц измерения и уникальности идентификатора KEI.", lines[:6]
    assert lines[1] == "" and lines[4] == "" and lines[5] == LINE, lines[:7]

    with s.step("the protocol shown again"):
        s.menu(*AGAIN)
        shown_text(s)
        s.key("Escape")
        s.no_window(PROTOCOL)
        assert basefiles.tables(folder) == planted, "the base was written"
    steps.quit_program(s)
