"""Пр&оверка > "Проверить цены ресурсов" > "У соседних позиций в оглавлении"
on demo base G, reference region 01 (the one the base opens in), whose
material С102-0004 is given the estimate price 5000 in region 03 before the
start: in "Проверка соответствия цен ресурсов" the estimate prices kept and
"Процент расхождения цен у соседних ресурсов:" ticked with 1; region 03
alone ticked in "Выбор районов". The protocol lists the two inverted pairs
(С102-0003 over С102-0004, С102-0004 over С102-0005) with the prices read
from z_poz_c.dbf here; at the next showing the dialog comes back as left.
The base is not written."""

import basefiles
import steps
import window as w

ITEM = ("Проверка", "Проверить цены ресурсов", "У соседних позиций в оглавлении")
DIALOG = "Проверка соответствия цен ресурсов"
VERTICAL = "Процент расхождения цен у соседних ресурсов:"
PROTOCOL = "Протокол"
CODES = ("С102-0003", "С102-0004", "С102-0005")


def float_to_str(v):
    return "" if v == 0 else ("%.7f" % v).rstrip("0").rstrip(".")


def row(code, a, c):
    return " %s | %s | %s " % (code.ljust(21), float_to_str(a).ljust(10), float_to_str(c).ljust(10))


def run(s):
    folder = s.base_folder("G")
    path = basefiles.table_path(folder, "ZEN/z_poz_c.dbf")
    key = lambda r: r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
    basefiles.set_fields(path, lambda r: key(r) == basefiles.resource_key_g(CODES[1]),
                         {"C5_R03": lambda size: basefiles.packed_price("5000", size)})
    records = {key(r): r for r in basefiles.live_records(path)}
    price = {(code, g): float(basefiles.unpack(records[basefiles.resource_key_g(code)]["C5_R" + g]).strip() or 0)
             for code in CODES for g in ("01", "03")}
    assert price[(CODES[0], "01")] >= price[(CODES[1], "01")] < price[(CODES[2], "01")], price
    blocks = [[row(CODES[i], price[(CODES[i], "01")], price[(CODES[i], "03")]),
               row(CODES[i + 1], price[(CODES[i + 1], "01")], price[(CODES[i + 1], "03")])] for i in (0, 1)]
    steps.open_base(s)
    planted = basefiles.tables(folder)

    with s.step("the settings"):
        s.menu(*ITEM)
        dialog = s.window(DIALOG)
        assert w.checked(w.find(dialog, "radio button", "Сметных цен")), "estimate prices by default"
        box = w.find(dialog, "check box", VERTICAL)
        s.click(box)
        w.wait_until(lambda: w.checked(box), 5, "the vertical percentage ticked")
        edit = w.find(dialog, "text", VERTICAL.rstrip(":"))
        s.click(edit)
        s.type("1")
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(DIALOG)

    with s.step("region 03 alone"):
        steps.choose_regions(s, ["03"])
        window = s.window(PROTOCOL)
        text = w.find(window, "text", "Текст протокола")
        w.wait_until(lambda: "Количество несоответствующих ресурсов:" in (w.text_of(text) or ""), 60, "the protocol")
        s.key("Escape")
        s.no_window(PROTOCOL)
    lines = steps.protocol_lines(s)
    assert lines[0].startswith("Протокол проверки соответствия сметных цен ресурсов у соседних в оглавлении "
                               "позиций по эталонному району 01 - "), lines[0]
    assert lines[1] == "" and lines[2].startswith("Район 03 - "), lines[:5]
    for block in blocks:
        assert any(lines[i:i + 2] == block for i in range(len(lines))), (block, lines)

    with s.step("the settings come back"):
        s.menu(*ITEM)
        dialog = s.window(DIALOG)
        assert w.checked(w.find(dialog, "check box", VERTICAL)), "the vertical percentage came back cleared"
        edit = w.find(dialog, "text", VERTICAL.rstrip(":"))
        assert w.text_of(edit) == "1", w.text_of(edit)
        s.click(w.find(dialog, "push button", "Отменить"))
        s.no_window(DIALOG)
    assert basefiles.tables(folder) == planted, "the base was written"
    steps.quit_program(s)
