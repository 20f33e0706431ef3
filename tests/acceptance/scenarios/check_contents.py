"""Пр&оверка > "Проверить оглавление" on demo base G whose rate Е01-01-001-01
has lost its contents node (DED of its first row emptied before the start):
"Учитывать перевозки (Т)?" answered No, the text protocol shows the heading
and the one numbered line of that rate (the transport rates bound to a group
are left out); the base is not written. Cancel at the question leaves the
protocol as it was."""

import basefiles
import steps
import window as w

ITEM = ("Проверка", "Проверить оглавление")
QUESTION = "Учитывать перевозки (Т)?"
PROTOCOL = "Протокол"
CODE = "Е01-01-001-01"
LINE = "1: Е01-01-001-01 не задано оглавление."


def run(s):
    folder = s.base_folder("G")
    first_row = "А".encode("cp866")
    basefiles.set_fields(basefiles.table_path(folder, "ZEN/o_poz.dbf"),
                         lambda r: basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]) == CODE
                         and r["ROST"] == first_row,
                         {"DED": ""})
    steps.open_base(s)
    planted = basefiles.tables(folder)

    with s.step("the check, transport left out"):
        s.menu(*ITEM)
        steps.answer(s, steps.box(s, QUESTION), "No")
        window = s.window(PROTOCOL)
        text = w.find(window, "text", "Текст протокола")
        w.wait_until(lambda: LINE in (w.text_of(text) or ""), 30, f"{LINE!r} in the protocol")
        assert "Протокол проверки наличия оглавления." in w.text_of(text), w.text_of(text)
        s.key("Escape")
        s.no_window(PROTOCOL)
    lines = steps.protocol_lines(s)
    assert lines[0] == "Протокол проверки наличия оглавления.", lines[:6]
    assert lines[2] == "Нормативная база: " + steps.DEMO_G + ".", lines[:6]
    assert lines[5:] == [LINE, ""], lines[5:]
    assert basefiles.tables(folder) == planted, "the base was written"

    with s.step("cancel at the question"):
        s.menu(*ITEM)
        steps.answer(s, steps.box(s, QUESTION), "Cancel")
        steps.no_dialog(s)
        assert steps.protocol_lines(s)[5:] == [LINE, ""], "the protocol changed"
    steps.quit_program(s)
