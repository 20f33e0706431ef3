"""A one-region copy of demo base G (every region but the first without its print code KOD_RAYON,
so "Выбор районов" lists that region alone): Пр&оверка > "Проверить цены ресурсов" > "Единая
отпускная цена для всех районов" is given the one region by the chooser at once, without the
chooser showing, and the check, which compares regions, answers "Выберите не менее двух районов".
The base is not written and no protocol is made."""

import os

import basefiles
import steps
from check_release_prices import ITEM


def run(s):
    folder = s.base_folder("G")
    rayon = basefiles.table_path(folder, "rayon.dbf")
    first = basefiles.live_records(rayon)[0]["RAYON"]
    basefiles.set_fields(rayon, lambda r: r["RAYON"] != first, {"KOD_RAYON": ""})
    listed = [r for r in basefiles.live_records(rayon) if r["KOD_RAYON"].strip()]
    assert len(listed) == 1, f"{len(listed)} regions with a print code"
    protocol = os.path.join(s.bin, "Kalmora", "protocol.txt")
    steps.open_base(s)
    planted = basefiles.tables(folder)
    before = os.path.exists(protocol) and open(protocol, "rb").read()

    with s.step("the check given the one region"):
        s.menu(*ITEM)
        box = steps.box(s, "Выберите не менее двух районов")
        assert not any(name == steps.REGIONS_CHOOSER for _, name in s.windows()), s.windows()
        steps.answer(s, box, "Ok")
    assert basefiles.tables(folder) == planted, "the base was written"
    assert (os.path.exists(protocol) and open(protocol, "rb").read()) == before, "a protocol was written"
    steps.quit_program(s)
