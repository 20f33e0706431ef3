"""Правка > "Модификация районов и ценовых файлов" > "Добавление недостающих
позиций в ценовые файлы {по номенклатуре o_poz}..." on demo G, whose first
material has lost its price row (marked deleted before the program starts):
Yes; the protocol names the material and the price file, and the file has a
live row of its key again, its character fields filled with 0x11. Правка >
Отменить brings every table back. Undo is switched on in the settings file."""

import os
import struct

import basefiles
import steps
import window as w

MODIF = "Модификация районов и ценовых файлов"
ITEM = "Добавление недостающих позиций в ценовые файлы {по номенклатуре o_poz}..."
PROTOCOL = "Протокол"


def key(r):
    return r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]


def drop_first_row(path):
    """The first record marked deleted, as another program would leave it; its key."""
    first = basefiles.live_records(path)[0]
    with open(path, "r+b") as f:
        header = f.read(32)
        start = struct.unpack("<H", header[8:10])[0]
        f.seek(start)
        f.write(b"*")
    return key(first)


def run(s):
    steps.undo_on(s)
    prices = basefiles.table_path(s.base_folder("G"), "ZEN/z_poz_c.dbf")
    lost = drop_first_row(prices)
    steps.open_base(s)
    pristine = basefiles.tables(s.base_folder("G"))

    with s.step("the command"):
        s.menu("Правка", MODIF, ITEM)
        steps.answer(s, steps.box(s, "Добавить недостающие позиции в ценовые файлы {по номенклатуре o_poz}?"), "Yes")
        protocol = s.window(PROTOCOL, timeout=60)
        shown = w.find(protocol, "text", "Текст протокола")
        w.wait_until(lambda: "добавлен в таблицу z_poz_c.dbf" in (w.text_of(shown) or ""), 10,
                     lambda: f"the protocol's text (it shows {w.text_of(shown)!r})")
        written = open(os.path.join(s.bin, "Kalmora", "protocol.txt"), "rb").read().decode("cp1251")
        assert written.endswith(" добавлен в таблицу z_poz_c.dbf\r\n"), written
        assert written.count("\r\n") == 1, written
        s.key("Escape")
        s.no_window(PROTOCOL)

    with s.step("the row again"):
        rows = [r for r in basefiles.live_records(prices) if key(r) == lost]
        assert len(rows) == 1, len(rows)
        rest = [v for name, v in rows[0].items() if name not in ("TIP", "SBOR", "TABL", "POZ") and "_KEI" not in name]
        assert all(set(v) <= {0x11} or set(v) <= {0x20} for v in rest), rest
        assert any(v and set(v) == {0x11} for v in rest), rest

    with s.step("Правка > Отменить"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: basefiles.tables(s.base_folder("G")) == pristine, 30, "every table as it was")
    steps.quit_program(s)
