"""Проверка > "Проверить дублируюшиеся ресурсы в ресурсной части" on demo base
G. Before the start the second slot of the first resource-part record whose
first two slots hold different resources is given the first slot's code
(raw bytes), so that norm holds that resource twice. The protocol window
shows; its file opens with the heading and a blank line, and holds for that
norm (its code worked out here from the key read with dbfread) the norm line
with the resource and one repeat line of the same code, in the columns of
"%-17s %-19s - %s". The check writes no table."""

import basefiles
import steps
import window as w

ITEM = ("Проверка", "Проверить дублируюшиеся ресурсы в ресурсной части")
PROTOCOL = "Протокол"
HEADING = "  Дублирующиеся ресурсы (кроме абстрактных), независимо от признака учтенности:"
EMPTY_SLOT = bytes([0x20, 0x11, 0x11, 0x11, 0x11, 0x11, 0x20, 0x11, 0x11, 0x20])


def run(s):
    folder = s.base_folder("G")
    parts = basefiles.table_path(folder, "ZEN/r_poz_c.dbf")
    rows = basefiles.live_records(parts)
    target = next(r for r in rows if EMPTY_SLOT not in (r["KOD"][:10], r["KOD"][10:20])
                  and r["KOD"][:10].lower() != r["KOD"][10:20].lower())
    kod = target["KOD"]
    basefiles.set_fields(parts, lambda r: r == target, {"KOD": lambda size: kod[:10] + kod[:10] + kod[20:size]})
    norm = basefiles.norm_code_g(target["TIP"] + target["SBOR"] + target["TABL"] + target["POZ"])

    steps.open_base(s)
    before = basefiles.tables(folder)
    with s.step("the command"):
        s.menu(*ITEM)
    with s.step("the protocol"):
        window = s.window(PROTOCOL)
        text = w.find(window, "text", "Текст протокола")
        w.wait_until(lambda: norm in (w.text_of(text) or ""), 20, "the planted norm in the protocol")
        s.key("Escape")
        s.no_window(PROTOCOL)
    lines = steps.protocol_lines(s)
    assert lines[0] == HEADING and lines[1] == "   ", lines[:2]
    at = next(i for i, line in enumerate(lines) if line.startswith(norm.ljust(17) + " "))
    first, repeat = lines[at], lines[at + 1]
    code = first[18:37].rstrip()
    assert first[37:40] == " - " and code, first
    assert repeat.startswith(" " * 18 + code.ljust(19) + " - "), (first, repeat)
    assert basefiles.tables(folder) == before, "the check writes no table"
    steps.quit_program(s)
