"""Пр&оверка > "Проверить наличие потерянных позиций" on demo base G whose
book names the energy collection С599 instead of its own (SBOR of that record
changed before the start), so that no position belongs to it: "Учитывать
перевозки (Т)?" answered No, the text protocol names С599 alone; the base is
not written."""

import basefiles
import steps
import window as w

ITEM = ("Проверка", "Проверить наличие потерянных позиций")
QUESTION = "Учитывать перевозки (Т)?"
PROTOCOL = "Протокол"
HEADING = "Протокол проверки наличия позиций в файле o_poz.dbf для сборников и таблиц"
LINE = "1: Сборник С599 не содержит позиций в o_poz.dbf"


def run(s):
    folder = s.base_folder("G")
    books = basefiles.table_path(folder, "ZEN/n_knig.dbf")
    energy = [r for r in basefiles.live_records(books) if basefiles.oem(r["NAIM"]).startswith("Энергетические ресурсы")]
    assert len(energy) == 1, energy
    sbor = energy[0]["SBOR"]
    basefiles.set_fields(books, lambda r: r["SBOR"] == sbor and r["TIP"] == energy[0]["TIP"],
                         {"SBOR": basefiles.pack("   599")})
    steps.open_base(s)
    planted = basefiles.tables(folder)

    with s.step("the check"):
        s.menu(*ITEM)
        steps.answer(s, steps.box(s, QUESTION), "No")
        window = s.window(PROTOCOL, timeout=30)
        text = w.find(window, "text", "Текст протокола")
        w.wait_until(lambda: LINE in (w.text_of(text) or ""), 30, f"{LINE!r} in the protocol")
        s.key("Escape")
        s.no_window(PROTOCOL)
    lines = steps.protocol_lines(s)
    assert lines == [HEADING, "", LINE, ""], lines
    assert basefiles.tables(folder) == planted, "the base was written"
    steps.quit_program(s)
